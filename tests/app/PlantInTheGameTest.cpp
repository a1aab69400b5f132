// The demo world's plant in the running game, with the clock driven by hand: back in the second bed
// with the charge saved and one for the time away, a tap through the camera, a charge per period, the
// harvests paid into the player's items, and the last one taking the plant and its record away.

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "economy/player/PlayerManager.h"
#include "engine/render/Camera.h"
#include "engine/runtime/UtcClock.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/PlantEntityManager.h"

namespace {

using namespace Quillmere;

class PlantInTheGame : public AppTests::GameFixture {
protected:
    // One period of the seed passes on the clock and the plant's counter sees it.
    static void PeriodPasses(const PlantEntity& plant) {
        Engine::UtcClock::Set(Engine::UtcClock::Now() + plant.CooldownRemaining());
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
};

TEST_F(PlantInTheGame, TheDemoPlantAccruesChargesAndItsHarvestsPayThePlayer) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    Engine::UtcClock::Set(Engine::UtcClock::Now());
    const auto& planted = Main<PlantEntityManager>().GetPlants();
    ASSERT_EQ(planted.size(), 1u);
    PlantEntity* plant = planted.front();
    TreeSlotEntity* bed = plant->TreeSlot;
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->Data()->id, "_T002");
    EXPECT_FALSE(bed->IsHidden());
    EXPECT_EQ(plant->GetSceneObject().GetName(), "PlantEntity");
    EXPECT_EQ(plant->ChargesReady(), 2) << "the saved one and one for the time away";
    AttentionMarkerManager& markers = Main<AttentionMarkerManager>();
    EXPECT_EQ(markers.GetAttentionMarker(plant->GetSceneObject()), AttentionMarkerType::Harvest);

    ASSERT_TRUE(RunUntil([&] { return !plant->InTransition(); }));
    PlayerManager& player = Main<PlayerManager>();
    const auto food = player.GetItemQuant("_C001");
    int taps = 0;
    plant->OnInteract.Subscribe([&](PlantEntity&) { ++taps; });
    const Engine::Vec3 middle = plant->GetTransform().TransformPoint({0.0f, 0.14f, 0.0f});
    const Engine::Vec3 screen = Engine::Camera::GetMain()->WorldToScreenPoint(middle);
    TapAt({screen.x, screen.y});
    EXPECT_EQ(taps, 1) << "the tap passes the occupied bed to the plant";
    EXPECT_EQ(player.GetItemQuant("_C001"), food + 6) << "and the plant's panel harvests its two charges";
    EXPECT_EQ(plant->ChargesReady(), 0);

    PeriodPasses(*plant);
    EXPECT_EQ(plant->ChargesReady(), 1);
    EXPECT_TRUE(plant->Harvest());
    EXPECT_EQ(player.GetItemQuant("_C001"), food + 9) << "three charges of three";
    EXPECT_EQ(plant->Instance->NumHarvestsCompleted, 4);
    EXPECT_FALSE(markers.GetAttentionMarker(plant->GetSceneObject()));

    PeriodPasses(*plant);
    EXPECT_FALSE(plant->CanBeHurried()) << "the fifth charge waits";
    const std::string id = plant->InstanceID();
    EXPECT_NE(World().ToJson().find(id), std::string::npos);
    EXPECT_TRUE(plant->Harvest());
    EXPECT_EQ(player.GetItemQuant("_C001"), food + 12);
    ASSERT_TRUE(RunUntil([&] { return Main<PlantEntityManager>().GetPlants().empty(); }));
    EXPECT_EQ(World().ToJson().find(id), std::string::npos) << "the record leaves with the plant";
    EXPECT_FALSE(bed->IsOccupied());
    EXPECT_EQ(markers.GetAttentionMarker(bed->GetSceneObject()), AttentionMarkerType::PlantFood);
}

} // namespace
