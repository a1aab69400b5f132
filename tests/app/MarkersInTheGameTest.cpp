// The attention markers of the demo world in the running game, with the clock driven by hand: the ripe
// plant's bubble sits on the marker canvas, vanishes at once while a main menu is open and fades back
// when it closes, and a tap on it through the input queue taps the plant once.

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Image.h"
#include "interaction/camera/NonARCameraManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/framework/MainMenu.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/PlantEntityManager.h"

namespace {

using namespace Quillmere;

class MarkersInTheGame : public AppTests::GameFixture {};

TEST_F(MarkersInTheGame, APlantsMarkerHidesBehindAMenuAndATapOnItTapsThePlantOnce) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    PlantEntity* plant = Main<PlantEntityManager>().GetPlants().front();
    ASSERT_TRUE(RunUntil([&] { return !plant->InTransition(); }));
    AttentionMarkerManager& markers = Main<AttentionMarkerManager>();
    AttentionMarker* marker = markers.GetAttentionMarkerForTarget(plant->GetSceneObject());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetSceneObject().GetParent()->GetName(), "Markers");
    // The rig comes down from high above the tree, and the marker fades in as it comes near.
    ASSERT_TRUE(RunUntil([&] { return !Main<NonARCameraManager>().IsMoving(); }));
    // Markers hide once the camera has been left alone for a while, which a slow start may pass.
    Main<NonARCameraManager>().timeSinceCameraMoved = 0.0f;
    RunFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(marker->CurrentState(), AttentionMarker::state_faded_in) << "the camera rests near the tree";
    EXPECT_NE(marker->AttentionIcon()->GetSprite(), nullptr) << "_I_attention_harvest";

    MainMenu& menus = Main<MainMenu>();
    menus.ChangeActiveMenu(Menu::Settings);
    RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(marker->CurrentState(), AttentionMarker::state_off) << "at once";
    menus.ChangeActiveMenu(Menu::Settings);
    ASSERT_EQ(menus.ActiveMenu(), nullptr);
    RunFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(marker->CurrentState(), AttentionMarker::state_faded_in);

    int taps = 0;
    plant->OnInteract.Subscribe([&](PlantEntity&) { ++taps; });
    TapControl(marker->GetSceneObject());
    EXPECT_EQ(taps, 1);
}

} // namespace
