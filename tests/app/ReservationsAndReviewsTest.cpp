// Reservations and reviews in the running game from the demo world, with the clock driven by hand: the
// saved reservations are there at start, 901 seconds after the last top-up the one of 900 seconds has
// expired and three guests are added; a guest's check-out writes its review into the save and
// announces it, dated in the player's time zone, and its popup shows it with its stars counted once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "economy/player/PlayerManager.h"
#include "engine/runtime/LocalClock.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneRegistry.h"
#include "ui/screens/VIPFeedbackPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/BirdReviewManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;

constexpr std::int64_t LastTopUp = 1'798'000'000; // the demo world's last top-up and reservations

class ReservationsAndReviews : public AppTests::GameFixture {
protected:
    void TearDown() override {
        Engine::LocalClock::UseSystemZone();
        GameFixture::TearDown();
    }

    // The demo world, loaded 10 seconds after its last top-up.
    void StartDemoWorld() {
        GameComposition::Options options = Unattended();
        options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
        StartGame(options);
        Engine::UtcClock::Set(LastTopUp + 10);
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    }
    // A guest checked in to the nest and carried through its stay to the check-out, a cooldown a step;
    // no review is written before the check-out.
    BirdEntity& Stay(const std::string& species, FurnitureEntity& nest) {
        auto record = std::make_shared<BirdInstance>();
        record->DataID = species;
        BirdEntity* bird = Main<BirdEntityManager>().CreateBirdInWorldFromInstance(record, nest);
        const std::size_t reviews = World().GetBirdReviews().size();
        while (!bird->IsLeaving()) {
            EXPECT_EQ(World().GetBirdReviews().size(), reviews) << "step " << bird->HappinessStep();
            Engine::UtcClock::Advance(bird->Data.cooldown + 1);
            RunFrames(1, 1.0f / 60.0f);
            bird->SkipCurrentHappinessTask(true);
        }
        return *bird;
    }
    static std::vector<std::string> Species(const std::vector<ReservationManager::Reservation>& list) {
        std::vector<std::string> ids;
        for (const auto& reservation : list)
            ids.push_back(std::to_string(reservation->maxTime) + " " + reservation->birdInstance.DataID);
        return ids;
    }
};

TEST_F(ReservationsAndReviews, AQuarterOfAnHourAfterTheLastTopUpThreeGuestsAreReserved) {
    StartDemoWorld();
    ReservationManager& reservations = Main<ReservationManager>();
    EXPECT_EQ(Species(reservations.GetReservations()), (std::vector<std::string>{"-1 _B002", "900 _B003"}));
    std::vector<std::string> created, expired;
    reservations.OnReservationCreated.Subscribe(
        [&](ReservationInstance& r) { created.push_back(r.birdInstance.DataID); });
    reservations.OnReservationExpired.Subscribe(
        [&](ReservationInstance& r) { expired.push_back(r.birdInstance.DataID); });
    RunFrames(3, 0.5f);
    EXPECT_TRUE(created.empty()) << "10 seconds after the last top-up";

    Engine::UtcClock::Set(LastTopUp + 901);
    RunFrames(3, 0.5f);
    EXPECT_EQ(expired, std::vector<std::string>{"_B003"});
    ASSERT_EQ(created.size(), 3u);
    for (const std::string& id : created) // the campaigns of level 1 at level 3
        EXPECT_TRUE(id == "_B001" || id == "_B002" || id == "_B004") << id;
    EXPECT_EQ(reservations.GetReservations().size(), 4u);
    EXPECT_EQ(World().GetPlayerInstance().lastReservationTimestamp, LastTopUp + 901);
    for (const auto& reservation : reservations.GetReservations())
        EXPECT_NE(World().ToJson().find(reservation->InstanceID), std::string::npos) << "in the save";
}

TEST_F(ReservationsAndReviews, ACheckOutStoresItsReviewAndAnnouncesIt) {
    StartDemoWorld();
    Engine::LocalClock::SetUtcOffset(-5 * 3600); // 23:26 of the day before in UTC-5
    FurnitureEntity* nest =
        Main<FurnitureEntityManager>().GetFurniture("5c1f0a6e-0001-4d2b-9a51-3f6f2b7c0001");
    ASSERT_NE(nest, nullptr);
    const auto& saved = World().GetBirdReviews();

    // Nothing in the game asks for the reviews yet: a check-out must write one all the same.
    BirdEntity& first = Stay("_B001", *nest);
    ASSERT_EQ(saved.size(), 3u) << "the demo world's two and this one";
    EXPECT_EQ(saved.back()->DataID, "_B001");
    EXPECT_EQ(saved.back()->Name, "Garden Sparrow");
    EXPECT_FALSE(saved.back()->Title.empty());
    EXPECT_FALSE(saved.back()->Message.empty());
    EXPECT_EQ(saved.back()->Date, "12/22/26");
    EXPECT_NE(World().ToJson().find(saved.back()->InstanceID), std::string::npos) << "in the save";
    first.Destroy();
    RunFrames(1, 1.0f / 60.0f);

    std::vector<BirdReviewInstance*> announced;
    Main<BirdReviewManager>().OnReview.Subscribe([&](BirdReviewInstance& r) { announced.push_back(&r); });
    Stay("_B004", *nest);
    ASSERT_EQ(announced.size(), 1u);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved.back().get(), announced.front());
    EXPECT_EQ(announced.front()->DataID, "_B004");
}

TEST_F(ReservationsAndReviews, TwoCheckOutsPopUpInTurnEachWithItsOwnReviewAndStarsCountedOnce) {
    StartDemoWorld();
    FurnitureEntity* nest =
        Main<FurnitureEntityManager>().GetFurniture("5c1f0a6e-0001-4d2b-9a51-3f6f2b7c0001");
    ASSERT_NE(nest, nullptr);
    PlayerManager& player = Main<PlayerManager>();
    const int sparrowStars = player.GetStarCountByID("_B001");
    const int otherStars = player.GetStarCountByID("_B004");
    Stay("_B001", *nest).Destroy();
    RunFrames(1, 1.0f / 60.0f);
    Stay("_B004", *nest);
    const auto& saved = World().GetBirdReviews();
    ASSERT_GE(saved.size(), 2u);
    const BirdReviewInstance first = *saved[saved.size() - 2];
    const BirdReviewInstance second = *saved.back();
    const auto stars = [](const BirdReviewInstance& review) {
        return static_cast<int>(std::lround(review.Rating));
    };
    EXPECT_EQ(player.GetStarCountByID("_B001"), sparrowStars + stars(first)) << "counted as the review came";
    EXPECT_EQ(player.GetStarCountByID("_B004"), otherStars + stars(second));

    auto* popup = Engine::SceneRegistry::Instance().FindFirstComponent<VIPFeedbackPanel>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSceneObject().GetName(), "VIPFeedback");
    for (const BirdReviewInstance* review : {&first, &second}) {
        ASSERT_TRUE(RunUntil([&] { return popup->Showing(); }));
        EXPECT_EQ(popup->Review().InstanceID, review->InstanceID);
        popup->Hide();
        RunFrames(30, 1.0f / 60.0f);
    }
    EXPECT_EQ(player.GetStarCountByID("_B001"), sparrowStars + stars(first)) << "showing counts nothing more";
    EXPECT_EQ(player.GetStarCountByID("_B004"), otherStars + stars(second));
}

} // namespace
