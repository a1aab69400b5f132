// A guest's stay in the running game from the demo world: checked in to the fresh nest with its
// species' own template, its steps carried out with the clock driven by hand, its check-out paid once
// and its record gone from the save before it leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GameFixture.h"
#include "economy/player/PlayerManager.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/runtime/UtcClock.h"
#include "world/birds/PerchingBirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"

namespace {

using namespace Quillmere;

class GuestStay : public AppTests::GameFixture {
protected:
    template <class T> T& Main() { return MainSceneContainer()->Resolve<T>(); }
    FurnitureEntity* FurnitureOf(const std::string& dataID) {
        for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture()) {
            if (piece->DataID() == dataID) return piece;
        }
        return nullptr;
    }
    // Moves the clock past the cooldown and lets the guest's routine see it.
    void CooldownPasses(const BirdEntity& bird) {
        Engine::UtcClock::Set(Engine::UtcClock::Now() + bird.Data.cooldown + 1);
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
};

TEST_F(GuestStay, AGuestChecksInStaysItsStepsAndIsPaidOnceAsItLeaves) {
    GameComposition::Options options = Unattended();
    options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
    StartGame(options);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    Engine::UtcClock::Set(Engine::UtcClock::Now());
    FurnitureEntity* nest = FurnitureOf("_F001");
    ASSERT_NE(nest, nullptr);

    auto record = std::make_shared<BirdInstance>();
    record->DataID = "_B001"; // a perching bird preferring this nest
    BirdEntityManager& registry = Main<BirdEntityManager>();
    BirdEntity* bird = registry.CreateBirdInWorldFromInstance(record, *nest);
    nest->UseCharge();
    ASSERT_NE(dynamic_cast<PerchingBirdEntity*>(bird), nullptr);
    EXPECT_EQ(bird->GetSceneObject().GetName(), "PerchingBird");
    EXPECT_NE(bird->GetSceneObject().FindChild("Animator"), nullptr);
    EXPECT_EQ(bird->GetSceneObject().GetComponentInParent<FurnitureEntity>(), nest);
    EXPECT_TRUE(record->HappinessStepsCompleted[0]) << "its preferred nest";
    EXPECT_NE(World().ToJson().find(record->InstanceID), std::string::npos);
    int taps = 0;
    bird->OnInteract.Subscribe([&](BirdEntity&) { ++taps; });
    TapWorldObject(bird->GetSceneObject());
    EXPECT_EQ(taps, 1) << "a tap on the guest reaches it through the camera";
    int harvests = 0, leaving = 0;
    bird->OnHarvest.Subscribe([&](BirdEntity&, const std::vector<QuantityTuple>&) { ++harvests; });
    registry.OnBirdLeaving.Subscribe([&](BirdEntity&) { ++leaving; });

    CooldownPasses(*bird);
    bird->SkipCurrentHappinessTask(true); // sleep
    CooldownPasses(*bird);
    bird->SkipCurrentHappinessTask(true); // wake
    CooldownPasses(*bird);
    Main<PlayerManager>().AddItem("_C001", 2);
    EXPECT_TRUE(bird->DoCurrentHappinessTask());
    EXPECT_FALSE(Main<PlayerManager>().HasRequiredItem("_C001", 1)) << "the food is taken";
    CooldownPasses(*bird);
    const auto coins = Main<PlayerManager>().GetItemQuant("_BC");
    bird->SkipCurrentHappinessTask(true); // check-out
    EXPECT_EQ(harvests, 4);
    EXPECT_GE(Main<PlayerManager>().GetItemQuant("_BC"), coins + 5);
    EXPECT_EQ(World().ToJson().find(record->InstanceID), std::string::npos)
        << "paid, its record leaves the save before the fly-out";

    bird->Destroy();
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(leaving, 1);
    EXPECT_EQ(std::count(registry.GetBirds().begin(), registry.GetBirds().end(), bird), 0);
    EXPECT_TRUE(nest->IsEmpty());
}

TEST_F(GuestStay, ASavedGuestIsSeatedAgainAtTheNextStart) {
    GameComposition::Options options = Unattended();
    options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
    StartGame(options);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    auto record = std::make_shared<BirdInstance>();
    record->DataID = "_B003"; // a love bird
    Main<BirdEntityManager>().CreateBirdInWorldFromInstance(record, *FurnitureOf("_F001"));
    const std::filesystem::path saved = folder.Path() / "WithGuest.json";
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(saved, World().ToJson()));

    options.world = saved;
    StartGame(options);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));
    const auto& guests = Main<BirdEntityManager>().GetBirds();
    ASSERT_EQ(guests.size(), 4u) << "the demo world's three and the new one";
    EXPECT_EQ(guests.back()->InstanceID(), record->InstanceID);
    EXPECT_EQ(guests.back()->GetSceneObject().GetName(), "LoveBird");
    EXPECT_EQ(guests.back()->GetSceneObject().GetComponentInParent<FurnitureEntity>(), FurnitureOf("_F001"));
    EXPECT_EQ(guests.back()->HappinessStep(), 1);
}

} // namespace
