// The AR mode in the running game over scripted tracking, with the clock by hand: the scan until the
// first plane, the tree anchored where the first touch meets a plane once the session tracks, and a
// device that cannot track sent back to the orbit mode with one toast; what lies on screen meanwhile.
// Then the selection guidance with the device's camera moved by hand: the targeter over an open menu's
// object in view, the edge arrow toward it out of view.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "GameFixture.h"
#include "core/data/SettingsData.h"
#include "engine/device/ar/ARPlaneManager.h"
#include "engine/device/ar/ScriptedARTracking.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "interaction/ar/ARSelectionGuidanceManager.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/SoftGuidanceArrow.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/ScanningCanvas.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/MiniReservationsDisplay.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/GameTreeManager.h"

namespace {

using Engine::ARSessionState;

// Runs the whole game on a scripted tracking source: a test changes the planes, session state or
// camera pose on `tracking`, steps frames so that the game can notice, and reads the outcome from
// the log, the anchors and the scene objects. StartInARMode comes first and waits for the world to
// load. A tree then needs a plane, a tracking session and a tap that meets the plane. The second
// fixture follows that path, opens the reception's menu and moves the camera about to see which of
// the two indicators shows.
class ARModeInTheGame : public AppTests::GameFixture {
protected:
    // An ASSERT that fails in this helper ends the helper alone; the calling test runs on.
    void StartInARMode(const std::string& world = ROOSTEL_SOURCE_DIR
                       "/tests/fixtures/worlds/DemoWorld.json") {
        // The mode comes from the stored settings, so they are written before the game starts.
        Quillmere::SettingsData settings;
        settings.EnableARMode = true;
        ASSERT_TRUE(settings.SaveState());
        Quillmere::GameComposition::Options options = Unattended();
        options.world = world;
        options.arTracking = &tracking;
        // The line of sight falls 1.7 over a run of 3, so from height 2.2 it meets the floor at z
        // = -3 + 3 * 2.2 / 1.7, about 0.88. That lies inside the 6 by 6 plane the tests add, which
        // is why a tap at the screen centre hits it.
        const Engine::Vec3 eye{0.0f, 2.2f, -3.0f};
        tracking.SetCameraPose({eye, Engine::Quaternion::LookRotation(Engine::Vec3{0.0f, 0.5f, 0.0f} - eye)});
        StartGame(options);
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    }
    // Counts the Info messages that begin with `text`; one that holds it further on does not
    // count.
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
        // The cast is unchecked, so the control must have a RectTransform. Only geometry is looked
        // at: an inactive control can still count as on the screen.
        const auto corners = static_cast<Engine::RectTransform&>(control.GetTransform()).GetWorldCorners();
        // The bounds start inside out, so the first corner replaces both.
        Engine::Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const Engine::Vec3& corner : corners) {
            const Engine::Vec2 at = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corner);
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        // The half unit of slack keeps a control that merely touches the border, or is rounded
        // just across it, from counting: with its right edge at x = 0.3 it is off the screen.
        return high.x > 0.5f && high.y > 0.5f && low.x < Engine::Screen::GetWidth() - 0.5f &&
               low.y < Engine::Screen::GetHeight() - 0.5f;
    }

    // The game gets the address of this object, so a test can go on steering it after the start.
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

    // The plane is already there, so the session state alone can be what refuses this tap.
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
    // Giving up AR makes the game load again, hence the wait for a second load rather than the
    // first.
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));
    EXPECT_EQ(Logged("Toast: Camera permission is needed to run this application."), 1);
    EXPECT_EQ(Logged("GameManager is generating AR controller for Non AR Mode"), 1);
    EXPECT_FALSE(Main<Quillmere::SettingsManager>().EnableARMode());
    // Read back from storage into a fresh object, since the next start depends on what was saved
    // and not on what the manager holds in memory.
    Quillmere::SettingsData stored;
    ASSERT_TRUE(stored.LoadState());
    EXPECT_FALSE(stored.EnableARMode);
}

TEST_F(ARModeInTheGame, TheScanShowsNoStripOfTheHUDAndTheFloorAsASeeThroughSheet) {
    StartInARMode();
    // No tap follows, so no tree is anchored and the scan is still going on when the HUD is
    // checked.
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
    // The colour is optional, and the next check dereferences it.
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
    // One second of frames lets the HUD finish coming in before its button is measured.
    RunFrames(60, 1.0f / 60.0f);
    Engine::SceneObject& button = Main<Quillmere::ARModeButton>().GetSceneObject();
    // OnScreen ignores whether an object is active, so that is checked separately.
    ASSERT_TRUE(button.IsActiveInHierarchy());
    EXPECT_TRUE(OnScreen(button)) << "shown with the HUD";
    Main<Quillmere::UIManager>().ShowHUD(false, true);
    RunFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(OnScreen(button));
}

// The tree anchored, the HUD in, and the reception's menu open from where the device started.
class ARSelectionGuidanceInTheGame : public ARModeInTheGame {
protected:
    // Sets `reception`, which HoldCamera and LookAside dereference, so it has to run before them.
    void PlaceTreeAndOpenTheReception(const std::string& world = ROOSTEL_SOURCE_DIR
                                      "/tests/fixtures/worlds/DemoWorld.json") {
        StartInARMode(world);
        tracking.AddPlane(
            {0, {{0, 0, 0}, Engine::Quaternion::Identity()}, {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}});
        tracking.SetState(ARSessionState::SessionTracking);
        RunFrames(1, 1.0f / 60.0f);
        TapAt(ScreenCentre());
        ASSERT_EQ(Logged("Creating tree at"), 1);
        // The HUD gets its second to come in before the reception is tapped.
        RunFrames(60, 1.0f / 60.0f);
        reception = &Main<Quillmere::GameTreeManager>().Reception()->GetSceneObject();
        TapWorldObject(*reception);
        ASSERT_NE(Menus().CurrentMenu(), nullptr);
        ASSERT_EQ(Menus().CurrentMenu()->Target.Get(), reception);
    }
    Quillmere::RadialMenuManager& Menus() { return Main<Quillmere::RadialMenuManager>(); }
    Quillmere::SoftGuidanceArrow& Targeter() {
        return *Main<Quillmere::ARSelectionGuidanceManager>().Targeter();
    }
    Quillmere::SoftGuidanceArrow& Arrow() { return *Main<Quillmere::ARSelectionGuidanceManager>().Arrow(); }
    // The device held `distance` units from the reception along the first line of sight, looking
    // toward it (`facing` false: looking away, the reception behind it); frames past the fade-in.
    void HoldCamera(float distance, bool facing = true) {
        // The direction is taken from the fixed start point and not from the current camera, so
        // repeated calls stay on one line and their order does not matter. With `facing` false the
        // device keeps the same position and only turns round.
        const Engine::Vec3 at = reception->GetTransform().GetPosition();
        const Engine::Vec3 sight = (at - kEye).Normalized();
        tracking.SetCameraPose(
            {at - sight * distance, Engine::Quaternion::LookRotation(facing ? sight : sight * -1.0f)});
        RunFrames(40, 1.0f / 60.0f);
    }
    // The device at its start, turned 60 degrees to the side of the reception.
    void LookAside() {
        const Engine::Vec3 sight = (reception->GetTransform().GetPosition() - kEye).Normalized();
        // The side vector is perpendicular to the line of sight, and 0.866 and 0.5 are the sine
        // and cosine of 60 degrees. The forward part stays positive, so the reception is still in
        // front of the device, though beside the view.
        const Engine::Vec3 side = Engine::Vec3::Cross(Engine::Vec3::Up(), sight).Normalized();
        tracking.SetCameraPose({kEye, Engine::Quaternion::LookRotation(side * 0.866f + sight * 0.5f)});
        RunFrames(40, 1.0f / 60.0f);
    }
    // x and y run from 0 to 1 across the view; a negative z means the point is behind the camera.
    static Engine::Vec3 Viewport(const Engine::SceneObject& object) {
        return Engine::Camera::GetMain()->WorldToViewportPoint(object.GetTransform().GetPosition());
    }

    // Must equal the `eye` of StartInARMode, or the camera would no longer move along the first
    // line of sight.
    static constexpr Engine::Vec3 kEye{0.0f, 2.2f, -3.0f};
    Engine::SceneObject* reception = nullptr;
};

TEST_F(ARSelectionGuidanceInTheGame, TheTargeterFadesInNearTheObjectAndShrinksToNothingFourUnitsAway) {
    PlaceTreeAndOpenTheReception();
    // The expected scale is 4 minus the distance, never below zero: 4 - 0.775 = 3.225, and 4 - 6
    // gives 0. Alpha rises over the short range before 1 unit and stays at 1 from there, so at a
    // distance it is the scale that makes the targeter vanish.
    struct Row {
        float distance, alpha, scale;
    };
    // Beyond four units it stays at nothing rather than growing again.
    for (const Row& row : {Row{0.5f, 0.0f, 3.5f}, Row{0.775f, 0.5f, 3.225f}, Row{1.0f, 1.0f, 3.0f},
                           Row{2.5f, 1.0f, 1.5f}, Row{4.0f, 1.0f, 0.0f}, Row{6.0f, 1.0f, 0.0f}}) {
        HoldCamera(row.distance);
        SCOPED_TRACE(row.distance);
        // Shows that the scripted pose reached the main camera, so that a wrong alpha or scale
        // below cannot come from a wrong distance.
        ASSERT_NEAR(Engine::Vec3::Distance(Engine::Camera::GetMain()->GetTransform().GetPosition(),
                                           reception->GetTransform().GetPosition()),
                    row.distance, 1e-3f);
        ASSERT_TRUE(Targeter().Showing());
        EXPECT_FALSE(Arrow().Showing());
        EXPECT_EQ(Targeter().Target(), &reception->GetTransform());
        EXPECT_NEAR(Targeter().Alpha(), row.alpha, 1e-3f);
        EXPECT_NEAR(Targeter().GlobalPositionTransform()->GetLocalScale().x, row.scale, 1e-3f);
    }
    Menus().CloseAllMenus();
    RunFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(Targeter().Showing()) << "no menu, no indicator";
    EXPECT_FALSE(Arrow().Showing());
}

TEST_F(ARSelectionGuidanceInTheGame, AnObjectBehindTheDeviceIsOutOfViewAndGetsTheEdgeArrow) {
    PlaceTreeAndOpenTheReception();
    HoldCamera(2.0f);
    ASSERT_TRUE(Targeter().Showing());
    HoldCamera(2.0f, false);
    // Projection divides by depth, so a point straight behind the device still lands near the
    // middle of the view. Testing x and y alone would take it for visible; only the sign of z
    // tells the two apart.
    const Engine::Vec3 mirrored = Viewport(*reception);
    ASSERT_LT(mirrored.z, 0.0f);
    ASSERT_GT(mirrored.x, 0.0f);
    ASSERT_LT(mirrored.x, 1.0f) << "the mirrored point lies inside the view";
    EXPECT_FALSE(Targeter().Showing());
    ASSERT_TRUE(Arrow().Showing());
    EXPECT_EQ(Arrow().Target(), &reception->GetTransform());
    EXPECT_TRUE(Arrow().Clamped());
}

TEST_F(ARSelectionGuidanceInTheGame, OutOfViewWithATutorialStepActiveNeitherIndicatorShows) {
    // The task-menu step left to do, so that it is active all along.
    auto world = Engine::Files::ReadText(ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json");
    ASSERT_TRUE(world);
    // The trailing comma goes with the entry, which leaves the JSON list valid. The entry
    // therefore cannot be the last in its list.
    const std::string done = "\"_U035\",";
    const auto at = world->find(done);
    ASSERT_NE(at, std::string::npos);
    world->erase(at, done.size());
    const auto path = folder.Path() / "StepLeft.json";
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(path, *world));
    PlaceTreeAndOpenTheReception(path.string());
    ASSERT_FALSE(Main<Quillmere::TutorialManager>().ActiveTutorials().empty());

    LookAside();
    const Engine::Vec3 aside = Viewport(*reception);
    // Unlike the object behind the device, this one has positive depth and is out of view by x
    // alone.
    ASSERT_GT(aside.z, 0.0f);
    ASSERT_TRUE(aside.x < 0.0f || aside.x > 1.0f) << "in front, beside the view";
    EXPECT_FALSE(Targeter().Showing());
    EXPECT_FALSE(Arrow().Showing()) << "the tutorial has arrows of its own";
    HoldCamera(2.0f);
    EXPECT_TRUE(Targeter().Showing()) << "in view the targeter shows all the same";
}

TEST_F(ARSelectionGuidanceInTheGame, AMenuOnAnotherObjectLeavesTheTargeterOnTheFirstUntilItHides) {
    PlaceTreeAndOpenTheReception();
    HoldCamera(2.0f);
    ASSERT_TRUE(Targeter().Showing());
    Engine::SceneObject* other = Engine::SceneObject::Create("Other");
    // At 2 units from the camera a shift of 0.2 is under 6 degrees, so both objects are in view
    // and visibility cannot decide which one is the target.
    other->GetTransform().SetPosition(reception->GetTransform().GetPosition() +
                                      Engine::Vec3{0.2f, 0.0f, 0.0f});
    Menus().GetNewInfiniteRadialMenu("Other", {}, *other);
    RunFrames(5, 1.0f / 60.0f);
    ASSERT_EQ(Menus().CurrentMenu()->Target.Get(), other);
    EXPECT_EQ(Targeter().Target(), &reception->GetTransform()) << "kept while it shows";

    // With no menu open the targeter hides, which frees it to take another target when it next
    // shows.
    Menus().CloseAllMenus();
    RunFrames(2, 1.0f / 60.0f);
    ASSERT_FALSE(Targeter().Showing());
    Menus().GetNewInfiniteRadialMenu("Other", {}, *other);
    RunFrames(2, 1.0f / 60.0f);
    ASSERT_TRUE(Targeter().Showing());
    EXPECT_EQ(Targeter().Target(), &other->GetTransform()) << "a new showing takes the new target";
}

TEST_F(ARSelectionGuidanceInTheGame, WithoutARModeNothingShowsOverAnOpenMenu) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    reception = &Main<Quillmere::GameTreeManager>().Reception()->GetSceneObject();
    // Without AR no tap places the tree; two seconds of frames pass before the reception is
    // tapped.
    RunFrames(120, 1.0f / 60.0f);
    TapWorldObject(*reception);
    ASSERT_NE(Menus().CurrentMenu(), nullptr);
    // Longer than the 40 frames HoldCamera allows for the fade-in, so an indicator that was going
    // to show would be showing by now.
    RunFrames(60, 1.0f / 60.0f);
    EXPECT_FALSE(Targeter().Showing());
    EXPECT_FALSE(Arrow().Showing());
}

} // namespace
