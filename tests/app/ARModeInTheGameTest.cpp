// The AR mode in the running game over scripted tracking, with the clock by hand: the scan until the
// first plane, the tree anchored where the first touch meets a plane once the session tracks, and a
// device that cannot track sent back to the orbit mode with one toast.

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "core/data/SettingsData.h"
#include "engine/device/ar/ScriptedARTracking.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/ScanningCanvas.h"
#include "ui/framework/SettingsManager.h"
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

} // namespace
