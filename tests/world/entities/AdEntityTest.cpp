// An advertising prop leaves the world once its campaign's time on the game clock has run out.

#include <gtest/gtest.h>

#include "engine/base/Handle.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneObject.h"
#include "world/entities/AdEntity.h"

namespace {

using namespace Quillmere;

// The fixture works in one direction: a test fixes the game clock, Place builds an ad under a
// parent, and one frame lets the ad compare its record with that clock.
class AdEntityTest : public TestSupport::FrameFixture {
protected:
    // The clock is set for the whole process, so the system clock goes back before the base
    // teardown; otherwise later tests would still read the fixed time.
    void TearDown() override {
        Engine::UtcClock::UseSystemClock();
        FrameFixture::TearDown();
    }
    static constexpr std::int64_t kStart = 1'800'000'000; // seconds of the game clock

    AdEntity& Place(std::int64_t duration) {
        Engine::SceneObject* parent = Engine::SceneObject::Create("Tree");
        // Parent and ad stand apart on purpose: if Construct kept the local position instead of
        // the world one, x would come out as 1 + 2 = 3, not 2.
        parent->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
        Engine::SceneObject* object = Engine::SceneObject::Create("AdvertisingEntity");
        object->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
        auto* ad = object->AddComponent<AdEntity>();
        AdvertisingInstance record;
        record.AdvertisementID = "_A001";
        record.TimeStarted = kStart;
        record.Duration = duration;
        ad->Construct(parent->GetTransform(), record);
        return *ad;
    }
};

TEST_F(AdEntityTest, KeepsItsPlaceAndRecordAndLeavesWhenItsTimeIsUp) {
    struct Case {
        std::int64_t duration;
        std::int64_t elapsed; // game seconds since the campaign started
        bool stays;
    };
    // With a duration of 10 the ad stays at 9 seconds and goes at exactly 10, so the end itself
    // already counts as over.
    for (const Case& c : {Case{0, 0, false}, Case{10, 9, true}, Case{10, 10, false}, Case{10, 11, false}}) {
        Engine::UtcClock::SetMilliseconds((kStart + c.elapsed) * 1000);
        AdEntity& ad = Place(c.duration);
        EXPECT_EQ(ad.GetTransform().GetPosition().x, 2.0f) << "the world position stays";
        EXPECT_EQ(ad.GetSceneObject().GetParent()->GetName(), "Tree");
        EXPECT_EQ(ad.InstanceID(), ad.Instance().InstanceID);
        // After the frame the reference may dangle, so only the handle is asked.
        Engine::Handle<AdEntity> handle(&ad);
        RunFrames(1);
        EXPECT_EQ(static_cast<bool>(handle), c.stays)
            << "duration " << c.duration << ", " << c.elapsed << " s elapsed";
    }
}

} // namespace
