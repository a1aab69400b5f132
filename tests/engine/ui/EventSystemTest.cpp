/*
 * Checks how the event system picks the object under a pointer and which events a gesture
 * delivers. The first tests lay out overlapping canvases and ask for the topmost hit at chosen
 * points. The gesture tests put a recording component above a plain image, feed it touches frame
 * by frame and compare the exact order of calls. The last ones repeat hit testing on canvases
 * placed in front of a camera, once with a simple projector and once with a real Camera that is
 * destroyed midway. Positions assume a 1000 x 800 screen with canvas offsets counted from its
 * centre.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventHandlers.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class EventSystemTest : public UiTests::UiFixture {
protected:
    // RaycastAll lists hits from the top down, so the first entry is the one that would receive
    // the pointer. An empty list becomes "none", which lets the probes below treat a miss like any
    // other answer.
    std::string TopmostAt(Vec2 point) {
        auto hits = MakeOrGetEventSystem().RaycastAll(point);
        return hits.empty() ? "none" : hits.front().object->GetName();
    }
    // Creates the event system on first use, so a test can probe at any time without ending up
    // with a second one.
    EventSystem& MakeOrGetEventSystem() {
        if (!EventSystem::GetCurrent()) MakeEventSystem();
        return *EventSystem::GetCurrent();
    }
};

TEST_F(EventSystemTest, HitsTheTopmostTargetAcrossCanvases) {
    Canvas& low = MakeCanvas("Low", 0);
    SceneObject& lowRoot = low.GetSceneObject();
    MakeImage("Background", lowRoot, {1000, 800});
    Image& card = MakeImage("Card", lowRoot, {200, 200});          // 400..600 x 300..500
    MakeImage("Badge", card.GetSceneObject(), {50, 50}, {75, 75}); // 550..600 x 450..500
    // Covers 150..250 x 350..450, over the Background, so the probe at (200, 400) would find it if
    // inactive objects counted.
    MakeImage("Hidden", lowRoot, {100, 100}, {-300, 0}).GetSceneObject().SetActive(false);

    Canvas& high = MakeCanvas("High", 5);
    MakeImage("Popup", high.GetSceneObject(), {200, 100}, {100, 0}); // 500..700 x 350..450
    // The ghost itself has no image to hit. Its group decides whether the image below it takes
    // part in raycasts, and the test flips that later.
    SceneObject& ghost = MakeRect("Ghost", high.GetSceneObject(), {1000, 800}).GetSceneObject();
    ghost.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    MakeImage("GhostImage", ghost, {100, 100}, {-300, -250}); // 150..250 x 100..200
    // Covers 350..450 x 550..650, so the probe at (400, 600) lies on it and has to pass through to
    // the Background.
    MakeImage("Label", high.GetSceneObject(), {100, 100}, {-100, 200}).SetRaycastTarget(false);

    Canvas& later = MakeCanvas("SameOrderLater", 0);
    MakeImage("LaterImage", later.GetSceneObject(), {100, 100}, {400, 300}); // 850..950 x 650..750

    // Built by hand rather than with MakeCanvas, so it gets no raycaster. Its order of 10 is the
    // highest here, which shows that drawing on top is not enough to catch a pointer.
    auto* decoration = SceneObject::Create("NoRaycaster")->AddComponent<Canvas>();
    decoration->SetSortingOrder(10);
    MakeImage("Decoration", decoration->GetSceneObject(), {100, 100}, {0, -300});

    struct Probe {
        Vec2 point;
        const char* expected;
    };
    for (const Probe& probe :
         std::vector<Probe>{{{520, 400}, "Popup"}, // higher sorting order wins over the card
                            {{450, 400}, "Card"},
                            {{575, 475}, "Badge"},      // a child is drawn over its parent
                            {{200, 400}, "Background"}, // the inactive object is not hit
                            {{200, 150}, "Background"}, // the group lets raycasts through
                            {{900, 700}, "LaterImage"}, // equal orders: the later canvas is on top
                            {{400, 600}, "Background"}, // not a raycast target
                            {{500, 100}, "Background"}, // a canvas without a raycaster never catches pointers
                            {{-5, -5}, "none"}}) {
        // The streamed coordinates tell which probe failed, since all of them share this line.
        EXPECT_EQ(TopmostAt(probe.point), probe.expected) << probe.point.x << ", " << probe.point.y;
    }

    ghost.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    EXPECT_EQ(TopmostAt({200, 150}), "GhostImage");
    // Dropping the whole canvas below the others uncovers the card, so the sorting order must be
    // read at raycast time and not just when the canvas is made.
    high.SetSortingOrder(-1);
    EXPECT_EQ(TopmostAt({520, 400}), "Card");
}

TEST_F(EventSystemTest, PointerOverUiForFingersAndTheMouse) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas.GetSceneObject(), {200, 200});
    MakeEventSystem();

    // The pointer ids are arbitrary numbers rather than 0 and 1, so a lookup by position in a list
    // would fail. Id 9 is never pressed and has to answer false.
    Queue().TouchDown(4, {500, 400}); // on the panel
    Queue().TouchDown(5, {50, 50});   // on nothing
    Queue().MouseMove({510, 400});
    RunFrames(1);
    EventSystem& system = *EventSystem::GetCurrent();
    EXPECT_TRUE(system.IsPointerOverUI(4));
    EXPECT_FALSE(system.IsPointerOverUI(5));
    EXPECT_TRUE(system.IsPointerOverUI()); // the mouse
    EXPECT_FALSE(system.IsPointerOverUI(9));

    Queue().TouchUp(4, {500, 400});
    RunFrames(1);
    EXPECT_TRUE(system.IsPointerOverUI(4)); // still answers in the frame the finger lifts
    // One frame after the release the finger is forgotten, and its id answers false even though
    // the last position was on the panel.
    RunFrames(1);
    EXPECT_FALSE(system.IsPointerOverUI(4));
}

// Records the pointer events that reach its object.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> events;
    Vec2 lastDelta{};

    // Runs inside the pointer-down call, letting a test change the scene while the event system is
    // still delivering the event.
    std::function<void()> onDown;

    void OnPointerDown(PointerEventData&) override {
        // Recorded before the callback, so "down" is in the list even when the callback shuts the
        // event system off.
        events.push_back("down");
        if (onDown) onDown();
    }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& data) override {
        events.push_back("drag");
        // Keeps the movement since the previous position, not since the press.
        lastDelta = data.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// The recorder sits on a holder that has no image, and the leaf that gets hit has no handler.
// Events reach the recorder only if the system climbs from the hit object to an ancestor that
// handles them. Press, Move and Release each run one frame, so every step is processed by itself.
class PointerGestures : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        SceneObject& holder = MakeRect("Holder", canvas.GetSceneObject(), {400, 400}).GetSceneObject();
        recorder = holder.AddComponent<Recorder>();
        MakeImage("Leaf", holder, {100, 100}); // 450..550 x 350..450, no handler of its own
        MakeEventSystem();
    }
    void Press(Vec2 at) {
        Queue().TouchDown(0, at);
        RunFrames(1);
    }
    void Move(Vec2 to) {
        Queue().TouchMove(0, to);
        RunFrames(1);
    }
    void Release(Vec2 at) {
        Queue().TouchUp(0, at);
        RunFrames(1);
    }
    using Events = std::vector<std::string>;
    Recorder* recorder = nullptr;
};

TEST_F(PointerGestures, ATapIsAClickOnTheNearestHandlingAncestor) {
    Press({500, 400});
    // The distance is the square root of 5² + 3², about 5.8 pixels.
    Move({505, 403}); // within the drag threshold
    Release({505, 403});
    EXPECT_EQ(recorder->events, (Events{"down", "up", "click"}));
}

TEST_F(PointerGestures, MovingPastTheThresholdBeginsADrag) {
    Press({500, 400});
    Move({508, 400}); // 8 px: not yet
    Move({515, 400}); // 15 px from the press: the drag begins
    // Measured from (515, 400), where the previous frame left the finger, so the delta is (25,
    // 10). The point is still on the leaf, which the click on release needs.
    Move({540, 410});
    Release({540, 410});
    // The dragged object is the pressed one, so its click survives the drag (a button under a
    // dragging scroll view gets none: see ScrollRectTest).
    EXPECT_EQ(recorder->events, (Events{"down", "begin", "drag", "drag", "up", "click", "end"}));
    EXPECT_EQ(recorder->lastDelta, (Vec2{25, 10}));
}

TEST_F(PointerGestures, ReleasingElsewhereIsNoClick) {
    Press({500, 400});
    // Move and release are queued together, so both are waiting when the frame starts. Neither may
    // be lost, and 2 pixels is still a tap.
    Queue().TouchMove(0, {502, 400});
    Queue().TouchUp(0, {502, 400});
    RunFrames(2);
    EXPECT_EQ(recorder->events, (Events{"down", "up", "click"}));

    recorder->events.clear();
    Press({500, 400});
    Release({900, 100}); // lifted off the object in one jump
    // The pressed object still gets its "up" wherever the finger lifts, so a handler can count on
    // downs being paired. The click needs the release to be over it, and a jump without a move
    // starts no drag.
    EXPECT_EQ(recorder->events, (Events{"down", "up"}));
}

TEST_F(PointerGestures, AHandlerSwitchedOffMidGestureGetsNothingMore) {
    Press({500, 400});
    // The component goes off while its object stays active, so handlers have to be checked again
    // at each delivery and not just at the press.
    recorder->SetEnabled(false);
    Release({500, 400});
    EXPECT_EQ(recorder->events, (Events{"down"}));
}

TEST_F(PointerGestures, AHandlerThatSwitchesTheEventSystemOffEndsTheGestureSafely) {
    EventSystem* system = EventSystem::GetCurrent();
    ASSERT_NE(system, nullptr);
    recorder->onDown = [system] { system->GetSceneObject().SetActive(false); };
    Press({500, 400});
    EXPECT_EQ(recorder->events, (Events{"down"}));
    // Switching the system off drops the data of the finger that is still down.
    EXPECT_EQ(system->GetPointerData(0), nullptr);

    recorder->onDown = nullptr;
    // The system comes back before the release arrives. That release finds no press to belong to,
    // so nothing is added to the list.
    system->GetSceneObject().SetActive(true);
    Release({500, 400});
    EXPECT_EQ(recorder->events, (Events{"down"})) << "a gesture cut off is not finished as a click";
}

// An orthographic camera at z = -10 looking along +z, 10 pixels per world unit, centred on the screen.
class FakeCamera final : public IScreenProjector {
public:
    // Exact inverse of ScreenToWorldPoint: world x = 20 gives 20 * 10 + 500 = 700, and (700 - 500)
    // / 10 gives 20 back. The screen z is the depth in front of the camera, so a plane distance of
    // 5 lands at world z = 5 - 10 = -5.
    Vec3 WorldToScreenPoint(Vec3 w) const override { return {w.x * 10 + 500, w.y * 10 + 400, w.z + 10}; }
    Vec3 ScreenToWorldPoint(Vec3 s) const override { return {(s.x - 500) / 10, (s.y - 400) / 10, s.z - 10}; }
    Rect GetPixelRect() const override { return {0, 0, 1000, 800}; }
    Quaternion GetRotation() const override { return {}; }
};

TEST_F(EventSystemTest, CameraCanvasIsHitThroughItsCameraAndOverlaysStayOnTop) {
    FakeCamera camera;
    // The order of 100 is far above the overlay's 0, so the overlay can win only by its render
    // mode.
    Canvas& world = MakeCanvas("CameraCanvas", 100);
    world.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    world.SetPlaneDistance(5);
    world.SetWorldCamera(&camera);
    Image& target = MakeImage("Target", world.GetSceneObject(), {100, 100}, {200, 0}); // 650..750 x 350..450
    Canvas& overlay = MakeCanvas("Overlay", 0);
    MakeImage("OverlayImage", overlay.GetSceneObject(), {40, 40}, {200, 0});

    EXPECT_NEAR(world.GetRectTransform().GetPosition().z, -5, 1e-4);
    EXPECT_EQ(TopmostAt({700, 400}), "OverlayImage"); // overlays are above camera canvases
    // The overlay image spans 680..720 x 380..420, so this point misses it and reaches the target
    // behind.
    EXPECT_EQ(TopmostAt({740, 440}), "Target");
    EXPECT_EQ(TopmostAt({600, 400}), "none");

    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(target.GetRectTransform(),
                                                                          {725, 375}, &camera);
    ASSERT_TRUE(local.has_value());
    // Local points count from the target's centre at (700, 400): 725 - 700 = 25 and 375 - 400 =
    // -25.
    EXPECT_NEAR(local->x, 25, 1e-3);
    EXPECT_NEAR(local->y, -25, 1e-3);
    Vec2 screen = RectTransformUtility::WorldToScreenPoint(&camera, target.GetRectTransform().GetPosition());
    EXPECT_NEAR(screen.x, 700, 1e-3);
    EXPECT_NEAR(screen.y, 400, 1e-3);
}

TEST_F(EventSystemTest, ARenderCameraServesACanvasUntilItIsDestroyed) {
    auto* cameraObject = SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4); // 8 world units over 800 pixels
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    Canvas& canvas = MakeCanvas("CameraCanvas");
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetPlaneDistance(5);
    canvas.SetWorldCamera(camera);
    MakeImage("Target", canvas.GetSceneObject(), {100, 100}, {200, 0}); // 650..750 x 350..450

    // 8 units over 800 pixels make one canvas pixel 0.01 units, so the canvas has to shrink by
    // that factor to fill the view.
    EXPECT_NEAR(canvas.GetRectTransform().GetLossyScale().x, 0.01f, 1e-6);
    EXPECT_EQ(TopmostAt({700, 400}), "Target");
    EXPECT_EQ(TopmostAt({500, 400}), "none");

    SceneObject::Destroy(cameraObject);
    RunFrames(2); // gone at the end of the first frame; the canvas is placed anew in the next
    EXPECT_EQ(canvas.GetWorldCamera(), nullptr); // it falls back to an overlay
    // As an overlay the canvas covers the same pixels as before, so the target stays at 650..750.
    EXPECT_EQ(TopmostAt({700, 400}), "Target");
}

} // namespace
