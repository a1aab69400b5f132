// The guidance arrow from the game's template, with the clock driven by hand: its delayed fade and
// endless bob, the bob's sound and when it keeps quiet, following interface and world targets, the turn
// toward a world target off the screen, and a target that goes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/content/AssetManager.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "shared/bundles/BundleFixture.h"
#include "tutorial/SoftGuidanceArrow.h"
#include "tutorial/TutorialBindings.h"
#include "ui/UIBindings.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/UIManager.h"
#include "world/SoundRig.h"

namespace {

using Quillmere::SoftGuidanceArrow;

// Fixture that builds just enough of the game for a guidance arrow to come out of its real
// template. SetUp publishes one small picture, registers the component types, places a camera, an
// interface manager and a HUD canvas, and starts a container that holds the arrow factory. A test
// then calls Arrow() for a target, Show() with a delay, and RunFrames() to move the clock, and
// reads alpha, position, rotation and the sound log. Frames here last 0.1 s, so frame counts
// divided by ten give seconds.
class SoftGuidanceArrowTest : public TestSupport::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        Publish({{Quillmere::AssetManager::UISprites, {{"_I_tutorial_arrow.png", Png(4, 4)}}}});
        ASSERT_TRUE(RegisterManifest());
        assets.InitialiseCatalogue(*manager);
        // These three calls fill the registry that the template loader was constructed with. They
        // come before any test asks the factory for an arrow, because the template's components
        // are looked up there.
        Engine::UIRegistration::RegisterTypes(registry);
        Quillmere::UIBindings::RegisterComponents(registry);
        Quillmere::TutorialBindings::RegisterComponents(registry);

        Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
        // The arrow gets no camera passed to it, and neither does IsPointOnScreen, so the tag is
        // what marks this one as the main camera.
        cameraObject->SetTag(Engine::Camera::MainCameraTag);
        camera = cameraObject->AddComponent<Engine::Camera>();

        // The interface manager over an idle camera rig that never runs: its first frame shows the HUD.
        audio = &sound.Make();
        Engine::SceneObject* idle = Engine::SceneObject::Create("Idle");
        // With its object inactive the rig does not advance its own idle time, so a value that a
        // test writes there stays as written.
        idle->SetActive(false);
        rig = idle->AddComponent<Quillmere::NonARCameraManager>();
        ui = Engine::SceneObject::Create("UI")->AddComponent<Quillmere::UIManager>();
        ui->Initialise(*audio, mainMenu, radial, *rig, *idle->AddComponent<Quillmere::PopUpManager>());

        hud = MakeCanvas("HUD", 0);
        parent = Engine::SceneObject::Create("SoftGuidance", hud);
        // Anchors at opposite corners stretch the parent over the whole HUD canvas, so an arrow's
        // anchored position can be compared with fractions of the canvas size.
        Engine::RectTransform::Ensure(*parent).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});

        // The loader and the three instances are bound before Start(), so they are in place when
        // the factory builds its first arrow.
        main.SetTemplateLoader(templates);
        main.BindInstance(assets);
        main.BindInstance(*ui);
        main.BindInstance(*audio);
        main.BindFactory<SoftGuidanceArrow::Factory>("UI/GuidanceArrow").WithObjectName("GuidanceArrow");
        main.Start();
        // One frame lets the interface manager show the HUD before a test begins; with the HUD
        // hidden the arrow would make no sound.
        RunFrames(1);
    }

    // The sorting order matters to arrows with an interface target, which draw one above their
    // target's canvas: 10 here leads to 11 on the arrow.
    static Engine::SceneObject* MakeCanvas(const std::string& name, int order) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        Engine::RectTransform::Ensure(*object);
        object->AddComponent<Engine::Canvas>()->SetSortingOrder(order);
        return object;
    }
    // Each call makes a separate arrow that stays hidden until Show(). Clamped, the default, lets
    // the arrow turn toward a world target off the screen.
    SoftGuidanceArrow& Arrow(Engine::Transform* target, bool clamped = true) {
        return *main.Resolve<SoftGuidanceArrow::Factory>().Create(target, parent->GetTransform(), clamped);
    }
    // A world object at that viewport point, 10 units in front of the camera.
    Engine::SceneObject& WorldTarget(float x, float y, float depth = 10.0f) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Nest");
        // The viewport runs from 0 to 1 on both axes, so x = 1.5 lies half a screen beyond the
        // right edge and y = -0.5 half a screen below the bottom.
        object->GetTransform().SetPosition(camera->ViewportToWorldPoint({x, y, depth}));
        return *object;
    }
    // Counts over everything played since SetUp. A test that has already heard some sounds must
    // subtract an earlier count.
    int Sounds() const {
        int count = 0;
        for (const std::string& path : sound.Played())
            count += path == "event:/SFX/Tutorial_arrow";
        return count;
    }
    Engine::Vec2 Screen() const { return Engine::RectTransform::Ensure(*hud).GetSizeDelta(); }
    // Degrees around z, read from the transform that is placed on the target and turned. The bob
    // moves a different transform, so it does not disturb this value.
    static float Rotation(const SoftGuidanceArrow& arrow) {
        return arrow.GlobalPositionTransform()->GetLocalZRotation();
    }

    TestSupport::LogCapture log;
    Engine::ComponentRegistry registry;
    // Constructed from the registry, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container main{"Main"};
    Quillmere::AssetManager assets;
    WorldTests::SoundRig sound;
    Quillmere::AudioManager* audio = nullptr;
    Quillmere::MainMenu mainMenu;
    Quillmere::RadialMenuManager radial;
    Quillmere::UIManager* ui = nullptr;
    Quillmere::NonARCameraManager* rig = nullptr; // its idle time decides whether the HUD shows
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* hud = nullptr;
    Engine::SceneObject* parent = nullptr;
};

TEST_F(SoftGuidanceArrowTest, TheFactoryMakesANamedArrowUnderItsParentWithItsPicture) {
    Engine::SceneObject& target = WorldTarget(0.5f, 0.5f);
    SoftGuidanceArrow& arrow = Arrow(&target.GetTransform(), false);
    EXPECT_EQ(arrow.GetSceneObject().GetName(), "GuidanceArrow");
    EXPECT_EQ(arrow.GetSceneObject().GetParent(), parent);
    EXPECT_EQ(arrow.Target(), &target.GetTransform());
    EXPECT_FALSE(arrow.IsTargetingUI());
    EXPECT_FALSE(arrow.Clamped());
    ASSERT_NE(arrow.BobRectTransform(), nullptr);
    const Engine::Image* picture = arrow.BobRectTransform()->GetSceneObject().GetComponent<Engine::Image>();
    // The sprite arrives some frames after the arrow is made. The loop waits up to 30 frames and
    // stops early once it is there, so a picture that never loads fails the check below instead of
    // hanging.
    for (int frame = 0; frame < 30 && !picture->GetSprite(); ++frame)
        RunFrames(1);
    EXPECT_NE(picture->GetSprite(), nullptr);

    arrow.Show(0.0f);
    // Ten frames are 1 s, enough for the fade to reach full alpha, so the zero after Hide() is a
    // real change. Hide() takes effect at once: no frame runs before the checks.
    RunFrames(10);
    arrow.Hide();
    EXPECT_FALSE(arrow.Showing());
    EXPECT_FALSE(arrow.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(arrow.Target(), nullptr);
    EXPECT_FLOAT_EQ(arrow.Alpha(), 0.0f);
}

TEST_F(SoftGuidanceArrowTest, ADelayedShowStaysInvisibleThenFadesInAndTheFirstRiseAtFullAlphaSounds) {
    SoftGuidanceArrow& arrow = Arrow(&WorldTarget(0.5f, 0.5f).GetTransform());
    arrow.Show(2.0f);
    EXPECT_TRUE(arrow.Showing());
    // Read before any frame has run, so this is the position the bob starts from.
    const Engine::Vec2 rest = arrow.BobRectTransform()->GetAnchoredPosition();
    RunFrames(19); // 1.9 s
    EXPECT_FLOAT_EQ(arrow.Alpha(), 0.0f);
    EXPECT_NE(arrow.BobRectTransform()->GetAnchoredPosition().y, rest.y) << "the bob runs from the start";
    RunFrames(3); // 2.2 s: part way in
    EXPECT_GT(arrow.Alpha(), 0.0f);
    EXPECT_LT(arrow.Alpha(), 1.0f);
    RunFrames(4); // 2.6 s
    EXPECT_FLOAT_EQ(arrow.Alpha(), 1.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Setting canvasGroup alpha to 1"));
    // The rises begin at 0, 2 and 4 s: the one at 2 s starts while the arrow is still clear.
    RunFrames(13); // 3.9 s
    EXPECT_EQ(Sounds(), 0);
    // From 3.9 s to 4.1 s, across the rise at 4 s. The arrow has been at full alpha since 2.6 s at
    // the latest, so this is the first rise that sounds.
    RunFrames(2);
    EXPECT_EQ(Sounds(), 1);
    RunFrames(20); // the next rise, at 6 s
    EXPECT_EQ(Sounds(), 2);

    // Showing again starts over from clear.
    arrow.Show(0.0f);
    EXPECT_FLOAT_EQ(arrow.Alpha(), 0.0f);
    // With no delay the fade is over within 0.6 s.
    RunFrames(6);
    EXPECT_FLOAT_EQ(arrow.Alpha(), 1.0f);
}

TEST_F(SoftGuidanceArrowTest, AMarkerTargetIsQuietWhileAMenuIsUpAndAnyTargetIsQuietWithTheHUDHidden) {
    Engine::SceneObject* marker = Engine::SceneObject::Create("Marker", hud);
    Engine::RectTransform::Ensure(*marker);
    // This component is what sets the marker apart from the button below. Both hang under the same
    // HUD canvas, so a difference in sounds under a menu comes from it.
    marker->AddComponent<Quillmere::AttentionMarker>();
    Engine::SceneObject* button = Engine::SceneObject::Create("Button", hud);
    Engine::RectTransform::Ensure(*button);
    struct Case {
        const char* name;
        Engine::SceneObject* target;
        bool menuUp;
        bool hudHidden;
        int sounds; // over three rises at full alpha
    };
    const Case cases[] = {
        {"a marker, nothing up", marker, false, false, 3},
        {"a marker under a menu", marker, true, false, 0},
        {"a button under a menu", button, true, false, 3},
        {"a button with the HUD hidden", button, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoftGuidanceArrow& arrow = Arrow(&c.target->GetTransform());
        ui->AnyPanelShowing(c.menuUp);
        // Twice the idle limit is clearly past the point where the HUD hides, and zero is clearly
        // before it.
        rig->timeSinceCameraMoved = c.hudHidden ? 2 * Quillmere::UIManager::IdleSeconds : 0.0f;
        arrow.Show(0.0f);
        RunFrames(1);
        // Guards the case itself: if the HUD were not in the intended state, the sound count would
        // prove nothing.
        ASSERT_EQ(ui->IsHUDActive(), !c.hudHidden);
        const int before = Sounds();
        // With the frame already run this makes 6.6 s, past the third rise at 6 s and short of the
        // one at 8 s. The rise at 0 s is silent because the arrow is still clear.
        RunFrames(65); // rises at 2, 4 and 6 s
        EXPECT_EQ(Sounds() - before, c.sounds);
        // The arrow goes and the menu and idle time are put back, then a frame lets the HUD
        // return, so a case does not inherit the state of the one before it.
        Engine::SceneObject::Destroy(&arrow.GetSceneObject());
        ui->AnyPanelShowing(false);
        rig->timeSinceCameraMoved = 0.0f;
        RunFrames(1);
    }
}

TEST_F(SoftGuidanceArrowTest, AnInterfaceTargetDrawsJustAboveItsCanvasOverItAndNeverTurns) {
    Engine::SceneObject* menu = MakeCanvas("Menu", 10);
    Engine::SceneObject* button = Engine::SceneObject::Create("Button", menu);
    Engine::RectTransform::Ensure(*button).SetAnchoredPosition({120.0f, -300.0f});
    SoftGuidanceArrow& arrow = Arrow(&button->GetTransform());
    EXPECT_TRUE(arrow.IsTargetingUI());
    arrow.Show(0.0f);
    RunFrames(2);
    // The menu canvas has order 10, so the arrow takes 11 and is drawn over it.
    EXPECT_EQ(arrow.GetComponent<Engine::Canvas>()->GetSortingOrder(), 11);
    const Engine::Vec3 placed = arrow.GlobalPositionTransform()->GetPosition();
    const Engine::Vec3 over = button->GetTransform().GetPosition();
    // World positions are compared, because the arrow and the button hang under different canvases
    // and their anchored positions do not share an origin.
    EXPECT_NEAR(placed.x, over.x, 0.01f);
    EXPECT_NEAR(placed.y, over.y, 0.01f);
    EXPECT_FLOAT_EQ(Rotation(arrow), 0.0f);
}

// At angle 0 the graphic points down, and positive angles turn it counter-clockwise: a target to
// the right gives 90, above 180, to the left -90. The position is the target's offset from the
// centre, cut off at the screen's edges. For x = 1.5 the offset is (1.5 - 0.5) × 2 = 2
// half-screens, cut to 1; for the on-screen row, x = 0.75 gives 0.5 and is kept, with no turn.
TEST_F(SoftGuidanceArrowTest, AWorldTargetOffTheScreenPutsTheArrowOnTheNearestEdgeTurnedTowardIt) {
    struct Case {
        float x, y; // viewport
        float angle;
        float edgeX, edgeY; // the placed graphic, in halves of the screen from its centre
    };
    const Case cases[] = {
        {-0.5f, 1.5f, -135.0f, -1.0f, 1.0f}, {-0.5f, -0.5f, -45.0f, -1.0f, -1.0f},
        {-0.5f, 0.5f, -90.0f, -1.0f, 0.0f},  {1.5f, 1.5f, 135.0f, 1.0f, 1.0f},
        {1.5f, -0.5f, 45.0f, 1.0f, -1.0f},   {1.5f, 0.5f, 90.0f, 1.0f, 0.0f},
        {0.5f, 1.5f, 180.0f, 0.0f, 1.0f},    {0.5f, -0.5f, 0.0f, 0.0f, -1.0f},
        {0.75f, 0.25f, 0.0f, 0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "viewport " << c.x << ", " << c.y);
        SoftGuidanceArrow& arrow = Arrow(&WorldTarget(c.x, c.y).GetTransform());
        arrow.Show(0.0f);
        RunFrames(1);
        EXPECT_EQ(arrow.GetComponent<Engine::Canvas>()->GetSortingOrder(),
                  SoftGuidanceArrow::WorldSortingOrder);
        // Compares angles modulo a full turn: 225 read where -135 is expected differs by 360, and
        // the remainder is 0.
        EXPECT_NEAR(std::remainder(Rotation(arrow) - c.angle, 360.0f), 0.0f, 0.01f);
        const Engine::Vec2 placed = arrow.GlobalPositionTransform()->GetAnchoredPosition();
        EXPECT_NEAR(placed.x, c.edgeX * Screen().x / 2, 0.5f);
        EXPECT_NEAR(placed.y, c.edgeY * Screen().y / 2, 0.5f);
        // The row with x = 0.75 is the one target on the screen. Comparing floats exactly is fine
        // here, since both sides come from the same literal.
        EXPECT_EQ(SoftGuidanceArrow::IsPointOnScreen(arrow.Target()->GetPosition()), c.x == 0.75f);
        Engine::SceneObject::Destroy(&arrow.GetSceneObject());
        RunFrames(1);
    }
}

TEST_F(SoftGuidanceArrowTest, AnUnclampedArrowKeepsItsTurnAndADestroyedTargetLeavesTheArrowWhereItWas) {
    Engine::SceneObject& left = WorldTarget(-0.5f, 0.5f);
    SoftGuidanceArrow& arrow = Arrow(&left.GetTransform());
    arrow.Show(0.0f);
    RunFrames(1);
    EXPECT_NEAR(Rotation(arrow), -90.0f, 0.01f);
    // From here on the arrow no longer updates its rotation, though its position still follows the
    // target and stops at the edge, as the check on placed.y shows.
    arrow.Clamped(false);
    Engine::SceneObject& above = WorldTarget(0.5f, 1.5f);
    // The target is swapped without another Show(), so the arrow goes on as it was and picks up
    // the new position in the next frame.
    arrow.SetTarget(&above.GetTransform());
    RunFrames(1);
    EXPECT_NEAR(Rotation(arrow), -90.0f, 0.01f) << "the last turn stays";
    const Engine::Vec2 placed = arrow.GlobalPositionTransform()->GetAnchoredPosition();
    EXPECT_NEAR(placed.y, Screen().y / 2, 0.5f);

    // The arrow holds a target it does not own. After the target's destruction it reports null and
    // stays visible at its last position until someone hides it or sets another target.
    Engine::SceneObject::Destroy(&above);
    RunFrames(1);
    EXPECT_EQ(arrow.Target(), nullptr);
    EXPECT_TRUE(arrow.Showing());
    const Engine::Vec2 stayed = arrow.GlobalPositionTransform()->GetAnchoredPosition();
    EXPECT_FLOAT_EQ(stayed.x, placed.x);
    EXPECT_FLOAT_EQ(stayed.y, placed.y);
}

} // namespace
