// The AR mode in the running game over scripted tracking, with the clock by hand: the scan until the
// first plane, the tree anchored where the first touch meets a plane once the session tracks, and a
// device that cannot track sent back to the orbit mode with one toast; what lies on screen meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "GameFixture.h"
#include "core/data/SettingsData.h"
#include "engine/device/ar/ARPlaneManager.h"
#include "engine/device/ar/ScriptedARTracking.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/ScanningCanvas.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/MiniReservationsDisplay.h"
#include "world/managers/GameTreeManager.h"

namespace {

using Engine::ARSessionState;

class ARModeInTheGame : public AppTests::GameFixture {
protected:
    void StartInARMode() {
        Quillmere::SettingsData settings;
        settings.EnableARMode = true;
        ASSERT_TRUE(settings.SaveState());
        Quillmere::GameComposition::Options options = Unattended();
        options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
        options.arTracking = &tracking;
        const Engine::Vec3 eye{0.0f, 2.2f, -3.0f};
        tracking.SetCameraPose({eye, Engine::Quaternion::LookRotation(Engine::Vec3{0.0f, 0.5f, 0.0f} - eye)});
        StartGame(options);
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    }
    int Logged(const std::string& text) const {
        int count = 0;
        for (const std::string& message : log.Messages(Engine::LogLevel::Info))
            count += message.find(text) == 0;
        return count;
    }
    static Engine::Vec2 ScreenCentre() {
        return {Engine::Screen::GetWidth() / 2.0f, Engine::Screen::GetHeight() / 2.0f};
    }
    // Whether any part of a control of the interface lies on the screen.
    static bool OnScreen(Engine::SceneObject& control) {
        const auto corners = static_cast<Engine::RectTransform&>(control.GetTransform()).GetWorldCorners();
        Engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const Engine::Vec3& corner : corners) {
            const Engine::Vec2 at = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corner);
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        return high.x > 0.5f && high.y > 0.5f && low.x < Engine::Screen::GetWidth() - 0.5f &&
               low.y < Engine::Screen::GetHeight() - 0.5f;
    }

    Engine::ScriptedARTracking tracking;
};

TEST_F(ARModeInTheGame, TheTreeStandsWhereTheFirstTouchMeetsAPlaneOnceTheSessionTracks) {
    StartInARMode();
    Engine::SceneObject* text = Main<Quillmere::ScanningCanvas>().GetSceneObject().FindChild("ScanningText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsActiveInHierarchy()) << "scanning";
    EXPECT_EQ(Logged("Creating tree at"), 0);

    tracking.AddPlane({0, {{0, 0, 0}, Engine::Quaternion::Identity()}, {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}});
    RunFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(text->IsActiveSelf()) << "the first plane hides the scan text";

    tracking.SetState(ARSessionState::SessionInitializing);
    TapAt(ScreenCentre());
    EXPECT_EQ(Logged("Creating tree at"), 0) << "not before the session tracks";

    tracking.SetState(ARSessionState::SessionTracking);
    TapAt(ScreenCentre());
    EXPECT_EQ(Logged("Creating tree at"), 1);
    EXPECT_EQ(tracking.Anchors().size(), 1u);
    EXPECT_FALSE(Main<Quillmere::ScanningCanvas>().GetSceneObject().IsActiveSelf());
    TapAt(ScreenCentre());
    EXPECT_EQ(tracking.Anchors().size(), 1u) << "a later touch adds no second anchor";
    EXPECT_EQ(Logged("Creating tree at"), 1);
}

TEST_F(ARModeInTheGame, ADeviceThatCannotTrackGetsOneToastAndTheOrbitModeForGood) {
    StartInARMode();
    tracking.SetState(ARSessionState::NeedsInstall);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));
    EXPECT_EQ(Logged("Toast: Camera permission is needed to run this application."), 1);
    EXPECT_EQ(Logged("GameManager is generating AR controller for Non AR Mode"), 1);
    EXPECT_FALSE(Main<Quillmere::SettingsManager>().EnableARMode());
    Quillmere::SettingsData stored;
    ASSERT_TRUE(stored.LoadState());
    EXPECT_FALSE(stored.EnableARMode);
}

TEST_F(ARModeInTheGame, TheScanShowsNoStripOfTheHUDAndTheFloorAsASeeThroughSheet) {
    StartInARMode();
    tracking.AddPlane({0, {{0, 0, 0}, Engine::Quaternion::Identity()}, {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}});
    RunFrames(2, 1.0f / 60.0f);
    // The chat window stays where it is, empty until a host speaks.
    for (Quillmere::HUD* strip : std::initializer_list<Quillmere::HUD*>{
             &Main<Quillmere::CurrencyHUD>(), &Main<Quillmere::MainMenuButtonsHUD>(),
             &Main<Quillmere::MiniReservationsDisplay>()})
        EXPECT_FALSE(OnScreen(strip->GetSceneObject())) << strip->GetSceneObject().GetName();
    auto* plane = Engine::SceneRegistry::Instance().FindFirstComponent<Engine::ARPlaneManager>();
    ASSERT_NE(plane, nullptr);
    Engine::SceneObject* sheet =
        plane->GetSceneObject().FindChild(std::string("Trackables/") + Engine::ARPlaneManager::PlaneName);
    ASSERT_NE(sheet, nullptr);
    auto* renderer = sheet->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->GetPrimitiveColour().has_value());
    EXPECT_LT(renderer->GetPrimitiveColour()->a, 0.5f) << "the camera image shows through the floor";
}

TEST_F(ARModeInTheGame, TheBarTakesTheARButtonWhollyOffTheScreen) {
    StartInARMode();
    tracking.AddPlane({0, {{0, 0, 0}, Engine::Quaternion::Identity()}, {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}});
    tracking.SetState(ARSessionState::SessionTracking);
    RunFrames(1, 1.0f / 60.0f);
    TapAt(ScreenCentre());
    ASSERT_EQ(Logged("Creating tree at"), 1);
    RunFrames(60, 1.0f / 60.0f);
    Engine::SceneObject& button = Main<Quillmere::ARModeButton>().GetSceneObject();
    ASSERT_TRUE(button.IsActiveInHierarchy());
    EXPECT_TRUE(OnScreen(button)) << "shown with the HUD";
    Main<Quillmere::UIManager>().ShowHUD(false, true);
    RunFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(OnScreen(button));
}

} // namespace
