// The camera rig on its own: an anchor with its rigid body and the main camera 3 units behind it, taps
// sorted from drags through the input queue, taps dispatched along the ray, and the turns and glides
// onto targets, with the clock driven by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/input/Input.h"
#include "engine/io/AppFolders.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/camera/NonARFocusObject.h"
#include "interaction/radial/RadialMenuManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/GameTreeEntity.h"
#include "world/entities/IInteractable.h"

namespace {

using namespace Quillmere;

// The fixture builds the rig and the managers it needs, and the tests then drive it in two ways.
// Touches go into the input queue, are handled as frames run, and end either in the shared list of
// tapped names or in a spin of the rigid body. Targets are handed to the rig directly, and frames
// run until it neither turns nor glides, after which the anchor's position and the camera's local
// offset show the framing. Nothing advances without RunFrames, so each check holds for an exact
// amount of simulated time.
constexpr float kFrame = 0.01f;
// The height at which the rig comes to rest after set-up. Box uses it to put its objects on the
// camera's line of sight, so a change to the rig's starting height has to be made here too.
constexpr float kRestY = 21.0f;

// A world object that notes its taps and answers as told.
class Tappable : public Engine::Component, public IInteractable {
public:
    bool Interact() override {
        // The name is noted before the answer is given, so a refused tap shows up in the list as
        // well. That is how a test sees a tap pass from one object to the next.
        if (taps) taps->push_back(GetSceneObject().GetName());
        return accepts;
    }
    // Not owned: Box points it at the fixture's list. While it is null, taps are answered but not
    // noted.
    std::vector<std::string>* taps = nullptr;
    bool accepts = true;
};

// Every test gets a fresh rig. The input singleton and the persistent data path outlive a test, so
// SetUp and TearDown both take care of them.
class CameraRigTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::Input::Instance().Reset();
        // Set before the managers are made, so that whatever they look up under the persistent
        // data path lands in the temporary folder.
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        Engine::SceneObject* idle = Engine::SceneObject::Create("Idle");
        // Switched off before UIManager is added, so the component is never on an active object;
        // here it merely serves as an argument for the rig.
        idle->SetActive(false);
        ui = idle->AddComponent<UIManager>();
        audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
        audio->Initialise(audioEngine, settings);
        Engine::SceneObject* anchor = Engine::SceneObject::Create("NonARCameraManager");
        body = anchor->AddComponent<Engine::Rigidbody>();
        // The turn test expects to find this same value again once a turn has ended.
        body->SetAngularDrag(2.0f);
        Engine::SceneObject* camera = Engine::SceneObject::Create("Main Camera", anchor);
        camera->SetTag(Engine::Camera::MainCameraTag);
        // With the anchor at z = 0 this puts the camera at z = -3, the figure that Box measures
        // its depths from.
        camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -3.0f});
        camera->AddComponent<Engine::Camera>();
        rig = anchor->AddComponent<NonARCameraManager>();
        // The body and the tagged camera are already in place at this point, and the frame that
        // follows lets the rig settle at its starting height before a test looks at it.
        rig->Initialise(*ui, data, *audio, settings, mainMenu, radial, ar);
        RunFrames(1, kFrame);
    }
    void TearDown() override {
        Engine::Input::Instance().Reset();
        FrameFixture::TearDown();
        // Restored last, so the temporary folder is still the data path while the scene is taken
        // down.
        Engine::AppFolders::SetPersistentDataPath(previous);
    }

    // A box with a tap handler, `depth` in front of the resting camera on its line of sight.
    Engine::SceneObject& Box(const std::string& name, float depth, bool accepts = true,
                             bool withInteractable = true) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        // A depth of 2 puts the centre at z = -1. The box is 0.4 deep and so covers depths 1.8 to
        // 2.2, which keeps it clear of a neighbour at 2.5, covering 2.3 to 2.7.
        object->GetTransform().SetPosition({0.0f, kRestY, -3.0f + depth});
        object->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
        if (withInteractable) {
            auto* tappable = object->AddComponent<Tappable>();
            tappable->taps = &taps;
            tappable->accepts = accepts;
        }
        return *object;
    }
    // A target with a focus component under a parent turned to `parentYaw`.
    Engine::SceneObject& Target(const std::string& name, Engine::Vec3 at, float parentYaw = 0.0f,
                                float faceAngle = 180.0f, bool parentActive = true) {
        // The rig's goal is the parent's yaw plus the face angle: 10 + 180 gives 190. A test that
        // wants a glide without a turn leaves the parent at 0 and passes the rig's current Yaw()
        // as the face angle.
        Engine::SceneObject* parent = Engine::SceneObject::Create(name + "Parent");
        // Tests that add a tree or bird entity pass false, so that the entity joins an inactive
        // hierarchy.
        parent->SetActive(parentActive);
        parent->GetTransform().SetEulerAngles({0.0f, parentYaw, 0.0f});
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
        // Set in world space after parenting, so the parent's yaw does not move the target away
        // from `at`.
        object->GetTransform().SetPosition(at);
        auto* focus = object->AddComponent<NonARFocusObject>();
        // The framing to expect when no tree or bird record overrides it: the camera 2 units back
        // and the anchor 0.5 above the target.
        focus->nonARCameraDist = 2.0f;
        focus->cameraYOffset = 0.5f;
        focus->faceAngle = faceAngle;
        focus->OnCreated();
        return *object;
    }
    static Engine::Vec2 Centre() {
        return {Engine::Screen::GetWidth() / 2.0f, Engine::Screen::GetHeight() / 2.0f};
    }
    // Down, held `seconds` with a move by `by` at once, up; the release counts the frame after the lift.
    static void Touch(float seconds, Engine::Vec2 by) {
        auto& queue = Engine::Input::Instance().GetQueue();
        queue.TouchDown(0, Centre());
        RunFrames(1, kFrame);
        if (by.x != 0.0f || by.y != 0.0f) queue.TouchMove(0, Centre() + by);
        // One long frame makes up the time not covered by the short ones: 0.49 s becomes 0.01 +
        // 0.47 + 0.01. `seconds` therefore has to be more than 0.02, or this frame would have no
        // length.
        RunFrames(1, seconds - 2.0f * kFrame);
        queue.TouchUp(0, Centre() + by);
        RunFrames(2, kFrame);
    }
    // A targeting may turn first and glide afterwards, so both flags have to be down before the
    // framing can be measured.
    bool Settled() const { return !rig->IsMoving() && !rig->IsRotating(); }
    void RunUntilSettled() {
        // The cap is 1000 frames of 0.01 s, or 10 simulated seconds, so a rig that never comes to
        // rest fails the assertion instead of hanging the run.
        for (int i = 0; i < 1000 && !Settled(); ++i)
            RunFrames(1, kFrame);
        ASSERT_TRUE(Settled());
    }
    float Yaw() const { return rig->GetTransform().GetEulerAngles().y; }
    int Sounds(const std::string& location) const {
        // The list covers everything started since the test began, set-up included, so a test
        // compares the count before and after the step it is about.
        const auto paths = audioEngine.StartedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), "event:/" + location));
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    // Read while the fixture is constructed, which is before SetUp replaces the path.
    std::filesystem::path previous = Engine::AppFolders::PersistentDataPath();
    Engine::ScriptedAudioEngine audioEngine;
    SettingsManager settings;
    DataManager data;
    MainMenu mainMenu;
    RadialMenuManager radial;
    ARManager ar;
    UIManager* ui = nullptr;
    AudioManager* audio = nullptr;
    Engine::Rigidbody* body = nullptr;
    NonARCameraManager* rig = nullptr;
    std::vector<std::string> taps;
};

TEST_F(CameraRigTest, TheRigStartsHighAboveTheFloor) {
    EXPECT_EQ(rig->GetTransform().GetPosition(), (Engine::Vec3{0.0f, kRestY, 0.0f}));
    // This limit returns as the top speed of the two 190-degree turns further down.
    EXPECT_FLOAT_EQ(body->GetMaxAngularVelocity(), 5.0f);
}

TEST_F(CameraRigTest, AShortStillTouchTapsAndALongOrTravellingOneDoesNot) {
    struct Case {
        float seconds;
        Engine::Vec2 by;
        bool taps;
    };
    // The limits lie between neighbouring rows: 0.49 s taps and 0.5 s does not, 5 px sideways taps
    // and 6 px does not. In the last row the 40 px along y do not spoil the tap, because the
    // sideways travel is just 3 px.
    const Case cases[] = {
        {0.49f, {4.0f, 0.0f}, true}, {0.5f, {0.0f, 0.0f}, false},  {0.3f, {5.0f, 0.0f}, true},
        {0.3f, {6.0f, 0.0f}, false}, {0.3f, {3.0f, -40.0f}, true}, // the tap point is where it landed
    };
    Box("Box", 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s, " << c.by.x << ", " << c.by.y);
        taps.clear();
        Touch(c.seconds, c.by);
        // Comparing with exactly one also catches a touch that is dispatched twice.
        EXPECT_EQ(taps.size(), c.taps ? 1u : 0u);
        EXPECT_FLOAT_EQ(rig->timeSinceCameraMoved, 0.0f) << "a release resets the idle time";
    }
    EXPECT_TRUE(log.AnyContains("Interacted with: Box"));
}

TEST_F(CameraRigTest, TwoFingersNeitherSpinNorTapUntilBothLiftAndThenTheFirstOneCounts) {
    Box("Box", 2.0f);
    auto& queue = Engine::Input::Instance().GetQueue();
    queue.TouchDown(0, Centre());
    RunFrames(1, kFrame);
    // The second finger lands a frame after the first, so the rig has already begun to follow a
    // single touch when it has to give that up.
    queue.TouchDown(1, Centre() + Engine::Vec2{200.0f, 0.0f});
    RunFrames(1, kFrame);
    // Both fingers travel 100 px, far beyond the 5 px a lone tap may move, so with a single finger
    // this would be a drag.
    queue.TouchMove(0, Centre() + Engine::Vec2{100.0f, 0.0f});
    queue.TouchMove(1, Centre() + Engine::Vec2{300.0f, 0.0f});
    RunFrames(3, kFrame);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(body->GetAngularVelocity(), (Engine::Vec3{}));
    // Both lifts fall in the same frame. The first finger's 100 px of travel do not cancel the
    // tap, and the ray goes through the place where it first touched down.
    queue.TouchUp(0, Centre() + Engine::Vec2{100.0f, 0.0f});
    queue.TouchUp(1, Centre() + Engine::Vec2{300.0f, 0.0f});
    RunFrames(2, kFrame);
    EXPECT_EQ(taps, std::vector<std::string>{"Box"}) << "at the first finger's landing point";
}

TEST_F(CameraRigTest, AFocusObjectConfinesTheTapToItselfAndWithoutOneTheNearestAcceptingObjectTakesIt) {
    // Made far first, so that the query's own order is not the distance order.
    struct Layer {
        std::string name;
        float depth;
        bool absorbs; // a focus component that absorbs; none when false
        bool accepts;
        bool interactable;
    };
    struct Case {
        std::string what;
        std::vector<Layer> layers;
        std::vector<std::string> tapped;
    };
    // In the first case the guest is the farthest of the three, yet the tap goes straight to it
    // because it absorbs the focus. In the second the focus object has nothing to tap, and the
    // willing object behind it still gets nothing. In the third the tap goes by distance: Near
    // refuses, Middle accepts, and Far is not asked.
    const Case cases[] = {
        {"slot, nest and guest",
         {{"Guest", 3.0f, true, true, true},
          {"Nest", 2.5f, false, false, true},
          {"Slot", 2.0f, false, true, true}},
         {"Guest"}},
        {"a focus object without an interactable",
         {{"Behind", 3.0f, false, true, true}, {"Focus", 2.0f, true, true, false}},
         {}},
        {"no focus object",
         {{"Far", 3.0f, false, true, true},
          {"Middle", 2.5f, false, true, true},
          {"Near", 2.0f, false, false, true}},
         {"Near", "Middle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Engine::SceneObject*> made;
        for (const Layer& layer : c.layers) {
            Engine::SceneObject& box = Box(layer.name, layer.depth, layer.accepts, layer.interactable);
            // Every box gets the component, whatever its layer says; with `absorbs` false the
            // function answers false, and the box is then treated like one without focus.
            auto* focus = box.AddComponent<NonARFocusObject>();
            focus->CanAbsorbFocusFunc = [absorbs = layer.absorbs] { return absorbs; };
            focus->OnCreated();
            made.push_back(&box);
        }
        taps.clear();
        Touch(0.1f, {});
        EXPECT_EQ(taps, c.tapped);
        for (Engine::SceneObject* object : made)
            Engine::SceneObject::Destroy(object);
        // The next case puts its boxes on the same line of sight, so the destroyed ones get a
        // frame to go before another touch is sent.
        RunFrames(1, kFrame);
    }
}

TEST_F(CameraRigTest, ADragSpinsTheRestingRigAndOrbitsTheCameraAroundAZoomedTarget) {
    Engine::SceneObject& tree = Target("Tree", {0.0f, 0.0f, 0.0f});
    rig->SetDefaultCameraTarget(tree);
    RunUntilSettled();
    auto& queue = Engine::Input::Instance().GetQueue();
    const auto drag = [&] {
        queue.TouchDown(0, Centre());
        RunFrames(1, kFrame);
        // Five steps of 20 px, 0.02 s apart, make a steady 100 px in 0.1 s. Spreading the move
        // over frames gives the rig a movement to follow in each of them.
        for (int i = 1; i <= 5; ++i) {
            queue.TouchMove(0, Centre() + Engine::Vec2{20.0f * static_cast<float>(i), 0.0f});
            RunFrames(1, 0.02f);
        }
        queue.TouchUp(0, Centre() + Engine::Vec2{100.0f, 0.0f});
        RunFrames(2, kFrame);
    };
    // The tree is the default target, so the rig counts as resting and the drag turns the anchor
    // itself.
    drag();
    EXPECT_GT(body->GetAngularVelocity().y, 0.1f) << "spinning";
    // That is 5 simulated seconds. Under a drag of 2 per second even the top speed of 5 rad/s
    // falls by about e^-10, to roughly 0.0002, well below the 0.01 allowed.
    for (int i = 0; i < 500; ++i)
        RunFrames(1, 0.01f);
    EXPECT_LT(std::fabs(body->GetAngularVelocity().y), 0.01f) << "run down by the angular drag";

    // The spin left the anchor at an arbitrary yaw; using that yaw as the face angle means the rig
    // glides to the nest without turning.
    Engine::SceneObject& nest = Target("Nest", {1.0f, 0.5f, 0.0f}, 0.0f, Yaw());
    rig->SetCameraTarget(&nest, false, true);
    RunUntilSettled();
    const float yaw = Yaw();
    Engine::Transform& camera = Engine::Camera::GetMain()->GetTransform();
    const Engine::Vec3 before = camera.GetLocalPosition();
    drag();
    EXPECT_FLOAT_EQ(Yaw(), yaw) << "the anchor stays";
    EXPECT_GT(Engine::Vec3::Distance(camera.GetLocalPosition(), before), 0.01f) << "the camera orbits";
}

TEST_F(CameraRigTest, WithARModeOnTapsStillReachObjectsWhileDragsAndTargetingDoNothing) {
    // Switched on after Initialise has run, so the rig has to follow the setting as it changes and
    // not just read it once at the start.
    settings.SetEnableARMode(true);
    Box("Box", 2.0f);
    Touch(0.1f, {});
    EXPECT_EQ(taps, std::vector<std::string>{"Box"});
    const Engine::Vec3 position = rig->GetTransform().GetPosition();
    Touch(0.3f, {100.0f, 0.0f});
    RunFrames(5, kFrame);
    EXPECT_EQ(body->GetAngularVelocity(), (Engine::Vec3{}));
    int zoomedIn = 0, zoomedOut = 0;
    rig->OnObjectZoomedIn.Subscribe([&] { ++zoomedIn; });
    rig->OnObjectZoomedOut.Subscribe([&] { ++zoomedOut; });
    rig->SetCameraTarget(&Target("Nest", {1.0f, 0.0f, 0.0f}), false, true);
    // 1.2 simulated seconds, longer than a full glide, so a movement that had wrongly begun would
    // show in the position.
    RunFrames(120, kFrame);
    EXPECT_EQ(rig->GetTransform().GetPosition(), position);
    EXPECT_EQ(zoomedIn, 0);
    const int before = Sounds("UI/Zoom_Out");
    // Resetting still plays its sound and raises the zoomed-out event in this mode, even though no
    // zoom-in came before it.
    rig->ResetCameraTarget();
    EXPECT_EQ(Sounds("UI/Zoom_Out"), before + 1);
    EXPECT_EQ(zoomedOut, 1);
}

TEST_F(CameraRigTest, ATurnTakesTheShortWayAtRestAndKeepsASpinsWay) {
    struct Case {
        std::string what;
        float spin;      // radians per second before the targeting
        float parentYaw; // with the focus component's 180: the yaw to reach is this + 180
        float sign;      // of the turn
        float topSpeed;  // radians per second
    };
    // The rig starts each case at yaw 0. A goal of 190 is 170 degrees away in the negative
    // direction, which the resting rig takes; the one already spinning positively goes the full
    // 190 its own way. A parent yaw of 240 gives 420, or 60, and that shorter turn peaks at 3
    // rad/s instead of 5.
    const Case cases[] = {
        {"190 at rest", 0.0f, 10.0f, -1.0f, 5.0f},
        {"190 spinning", 0.5f, 10.0f, 1.0f, 5.0f},
        {"60", 0.0f, 240.0f, 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the rig at its goal, so the yaw is put back before the spin is
        // set and the target given.
        rig->GetTransform().SetEulerAngles({});
        body->SetAngularVelocity({0.0f, c.spin, 0.0f});
        rig->SetCameraTarget(&Target("Slot", {0.0f, 1.0f, 0.0f}, c.parentYaw), false, true);
        float top = 0.0f;
        float first = 0.0f;
        // RunUntilSettled would hide the speeds in between, so the loop is written out here to
        // sample the body after each frame.
        for (int i = 0; i < 1000 && !Settled(); ++i) {
            RunFrames(1, kFrame);
            const float w = body->GetAngularVelocity().y;
            // Keeps the first speed that is not zero, whose sign tells which way the turn set off.
            if (first == 0.0f) first = w;
            top = std::max(top, std::fabs(w));
        }
        ASSERT_TRUE(Settled());
        EXPECT_GT(first * c.sign, 0.0f);
        EXPECT_NEAR(top, c.topSpeed, 0.2f);
        // Adding 360 before the remainder brings a negative yaw into the same range as the goal:
        // -170 becomes 190.
        EXPECT_NEAR(std::fmod(Yaw() + 360.0f, 360.0f), std::fmod(c.parentYaw + 180.0f, 360.0f), 0.01f);
        EXPECT_EQ(body->GetAngularVelocity(), (Engine::Vec3{})) << "stopped at the end";
        EXPECT_FLOAT_EQ(body->GetAngularDrag(), 2.0f) << "its drag given back";
    }
    // Half a degree: no turn, only the glide.
    rig->SetCameraTarget(&Target("Near", {0.0f, 1.0f, 0.0f}, Yaw() - 179.5f), false, true);
    EXPECT_FALSE(rig->IsRotating());
    RunFrames(2, kFrame);
    EXPECT_TRUE(rig->IsMoving());
}

TEST_F(CameraRigTest, TreesAndGuestsAreFramedByTheirRecordsAndTheGlideTakesASecond) {
    MasterData master;
    // The sizes are chosen for the guest cases below: 11 and 64 have framings of their own, and 80
    // lies beyond 64 and is worked out from it.
    for (const auto& [id, size] : {std::pair{"_B001", 11}, std::pair{"_B002", 64}, std::pair{"_B003", 80}}) {
        BirdData bird;
        bird.id = id;
        bird.Size = size;
        master.birdData.push_back(bird);
    }
    data.SetMasterData(master);
    Engine::Transform& camera = Engine::Camera::GetMain()->GetTransform();
    // Trees: the parent's record picks the framing; the bird: on the target itself.
    for (const auto& [tree, distance, height] :
         {std::tuple{"002", 2.5f, 1.05f}, std::tuple{"003", 3.0f, 1.2f}, std::tuple{"009", 2.0f, 0.5f}}) {
        SCOPED_TRACE(tree);
        Engine::SceneObject& focus =
            Target(std::string("Tree") + tree, {0.0f, 0.0f, 0.0f}, 0.0f, 180.0f, false);
        // "002" and "003" bring framings of their own; "009" falls back to the 2.0 and 0.5 that
        // Target set on the focus component.
        focus.GetParent()->AddComponent<GameTreeEntity>()->Instance.DataID = tree;
        rig->SetDefaultCameraTarget(focus);
        RunUntilSettled();
        EXPECT_NEAR(camera.GetLocalPosition().z, -distance, 1e-4f);
        EXPECT_NEAR(rig->GetTransform().GetPosition().y, height, 1e-4f);
    }
    // Size 80 is 16 above 64, and 16 / 53 is about 0.302. The distance becomes 0.85 + 0.302 * 0.6,
    // about 1.031, and the height 0.12 + 0.302 * 0.08, about 0.144.
    for (const auto& [id, distance, height] :
         {std::tuple{"_B001", 0.25f, 0.04f}, std::tuple{"_B002", 0.85f, 0.12f},
          std::tuple{"_B003", 0.85f + 16.0f / 53.0f * 0.6f, 0.12f + 16.0f / 53.0f * 0.08f}}) {
        SCOPED_TRACE(id);
        Engine::SceneObject& guest =
            Target(std::string("Guest") + id, {0.5f, 1.0f, 0.0f}, 0.0f, Yaw(), false);
        auto* bird = guest.AddComponent<BirdEntity>();
        bird->Instance = std::make_shared<BirdInstance>();
        bird->Instance->DataID = id;
        rig->SetCameraTarget(&guest, false, true);
        float seconds = 0.0f;
        // The current yaw was given as the face angle, so no turn is included and the count
        // measures the glide alone. The 3 s cap ends the loop if the rig does not settle.
        for (; seconds < 3.0f && !Settled(); seconds += kFrame)
            RunFrames(1, kFrame);
        EXPECT_NEAR(seconds, 1.0f, 0.03f) << "one frame to start, a second to glide";
        EXPECT_NEAR(camera.GetLocalPosition().z, -distance, 1e-4f);
        EXPECT_NEAR(rig->GetTransform().GetPosition().y, 1.0f + height, 1e-4f);
    }
}

TEST_F(CameraRigTest, AFocusPointUnderAGuestIsFramedByTheGuestsSize) {
    MasterData master;
    BirdData record;
    record.id = "_B002";
    record.Size = 64;
    master.birdData.push_back(record);
    data.SetMasterData(master);
    Engine::SceneObject& point = Target("Point", {0.5f, 1.0f, 0.0f}, 0.0f, Yaw(), false);
    // The bird sits on the parent and not on the target. Without the look upwards the camera would
    // stop at the focus component's 2.0 instead of the 0.85 that belongs to size 64.
    auto* bird = point.GetParent()->AddComponent<BirdEntity>();
    bird->Instance = std::make_shared<BirdInstance>();
    bird->Instance->DataID = "_B002";
    rig->SetCameraTarget(&point, false, true);
    RunUntilSettled();
    EXPECT_NEAR(Engine::Camera::GetMain()->GetTransform().GetLocalPosition().z, -0.85f, 1e-4f);
}

TEST_F(CameraRigTest, TargetingTheZoomedObjectAgainZoomsOutUnlessOnlyZoomingIn) {
    Engine::SceneObject& tree = Target("Tree", {0.0f, 0.0f, 0.0f});
    rig->SetDefaultCameraTarget(tree);
    RunUntilSettled();
    int zoomedIn = 0;
    rig->OnObjectZoomedIn.Subscribe([&] { ++zoomedIn; });
    Engine::SceneObject& nest = Target("Nest", {1.0f, 0.0f, 0.0f}, 0.0f, Yaw());
    rig->SetCameraTarget(&nest, false, true);
    // With the last argument true, a repeated call raises the zoomed-in event again and keeps the
    // target. No frame runs in between, so the calls take effect at once, ahead of the glide.
    rig->SetCameraTarget(&nest, false, true);
    EXPECT_EQ(zoomedIn, 2);
    EXPECT_EQ(rig->CurrentCameraTarget(), &nest);
    // With it false, the same target means going back, and the rig returns to the default tree,
    // not to having no target.
    rig->SetCameraTarget(&nest, false, false);
    EXPECT_EQ(rig->CurrentCameraTarget(), &tree);
    EXPECT_FALSE(rig->IsZoomedIn());
}

TEST_F(CameraRigTest, ATargetGoneBeforeItsGlideLeavesTheNextTargetFreeToGlide) {
    Engine::SceneObject& gone = Target("Gone", {0.0f, 2.0f, 0.0f}, 0.0f, Yaw());
    rig->SetCameraTarget(&gone, false, true);
    // Destroyed before a single frame has run, so the glide has been asked for but has not begun
    // when its target disappears.
    Engine::SceneObject::Destroy(gone.GetParent());
    RunFrames(3, kFrame);
    EXPECT_FALSE(rig->IsMoving());
    const Engine::Vec3 at{2.0f, 3.0f, 0.0f};
    // The goal is 90 + 180 = 270, a quarter turn from yaw 0, so the glide has to wait for a turn.
    // Any state left over from the lost target would keep it from starting.
    rig->SetCameraTarget(&Target("Next", at, 90.0f), false, true); // a quarter turn first
    RunUntilSettled();
    // The 0.5 is the height offset that Target gives its focus component.
    EXPECT_NEAR(
        Engine::Vec3::Distance(rig->GetTransform().GetPosition(), at + Engine::Vec3{0.0f, 0.5f, 0.0f}), 0.0f,
        1e-4f);
}

} // namespace
