/*
 * Plays an input script against the running game by putting key and touch events into the engine's
 * input queue. Step is meant to be called once a frame: it adds the frame's time to the current
 * step and asks RunStep whether that step is done. `_phase` remembers between frames how far a key
 * or a press has got, and NextStep clears it. FindTarget accepts an object only at a point where a
 * raycast finds it first, so a script cannot press what a player could not reach. Log lines arrive
 * through a sink and are shared with the steps under a mutex.
 */
#include "app/InputScriptRunner.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

namespace Quillmere {
namespace {

using Command = InputScript::Command;

// Walks up to the root and puts each name in front, as in "Menu/Panel/Ok".
std::string PathOf(const Engine::SceneObject& object) {
    std::string path = object.GetName();
    for (const Engine::SceneObject* above = object.GetParent(); above; above = above->GetParent())
        path = above->GetName() + "/" + path;
    return path;
}

// A name, or the end of the path from a root object, the whole path from it included.
bool Matches(const Engine::SceneObject& object, const std::string& name) {
    if (object.GetName() == name) return true;
    const std::string path = PathOf(object);
    if (path.size() < name.size() || path.compare(path.size() - name.size(), name.size(), name) != 0)
        return false;
    // The end has to start at a whole name: "Panel/Ok" fits "Menu/Panel/Ok" but not
    // "Menu/BigPanel/Ok", where a 'g' stands before it. Equal lengths are tested first, because
    // the index would otherwise wrap below 0.
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

// Depth first, a parent before its children. An inactive object ends its branch, while a matching
// one is still searched for further matches below it.
void Collect(Engine::SceneObject& object, const std::string& name, std::vector<Engine::SceneObject*>& out) {
    if (!object.IsActiveInHierarchy() || object.IsDestroyed()) return;
    if (Matches(object, name)) out.push_back(&object);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        Collect(*object.GetChild(i), name, out);
}

std::vector<Engine::SceneObject*> Candidates(const std::string& name) {
    Engine::SceneRegistry& registry = Engine::SceneRegistry::Instance();
    std::vector<Engine::Scene*> scenes = registry.GetLoadedScenes();
    // Searched last, so that among objects of the same name those of the loaded scenes are tried
    // before the ones kept across scene loads.
    scenes.push_back(&registry.GetDontDestroyOnLoadScene());
    std::vector<Engine::SceneObject*> found;
    for (Engine::Scene* scene : scenes) {
        for (Engine::SceneObject* root : scene->GetRootObjects())
            Collect(*root, name, found);
    }
    return found;
}

// What a player scrolls to before tapping it: the list holding the control is moved, within its
// limits, until the control's centre is inside the list's viewport.
void ScrollIntoView(Engine::SceneObject& object) {
    auto* rect = dynamic_cast<Engine::RectTransform*>(&object.GetTransform());
    auto* scroll = object.GetComponentInParent<Engine::ScrollRect>();
    // Leaves out world objects, controls outside a list, and the object that carries the list
    // itself, since moving its content would not move it.
    if (!rect || !scroll || !scroll->GetContent() || &scroll->GetSceneObject() == &object) return;
    const auto corners = rect->GetWorldCorners();
    const auto view = scroll->GetViewport().GetWorldCorners();
    const Engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const Engine::Vec3 viewCentre = (view[0] + view[2]) * 0.5f;
    Engine::Vec3 shift{};
    // With a viewport from 0 to 100 and a centre at 130, the shift is 50 - 130 = -80, which brings
    // the control to the middle. An axis the list does not scroll on keeps a shift of 0.
    if (scroll->GetHorizontal() && (centre.x < view[0].x || centre.x > view[2].x))
        shift.x = viewCentre.x - centre.x;
    if (scroll->GetVertical() && (centre.y < view[0].y || centre.y > view[2].y))
        shift.y = viewCentre.y - centre.y;
    if (shift.x == 0.0f && shift.y == 0.0f) return;
    // Speed left over from an earlier drag would carry the content away again.
    scroll->StopMovement();
    scroll->GetContent()->Translate(shift);
    const Engine::Vec2 position = scroll->GetNormalizedPosition();
    // Near either end of the list the shift overshoots. Clamping the position to 0..1 pulls the
    // content back to its limit, so the control may end up off the middle.
    scroll->SetNormalizedPosition({std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)});
}

std::string Describe(Engine::Vec2 point) {
    return "(" + std::to_string(static_cast<int>(point.x)) + ", " +
           std::to_string(static_cast<int>(point.y)) + ")";
}

} // namespace

InputScriptRunner::InputScriptRunner(InputScript script, Screenshot screenshot)
    : _script(std::move(script)), _screenshot(std::move(screenshot)) {
    // Added in the constructor, so lines logged before the first step count for a wait-log too.
    // The lock is there because a message may be logged on another thread.
    _sink = Engine::Log::AddSink([this](Engine::LogLevel, const std::string& message) {
        std::lock_guard lock(_logMutex);
        _logLines.push_back(message);
    });
    // Step indexes the steps while the state is Running, so an empty script must never be in that
    // state.
    if (_script.GetSteps().empty()) _state = State::Finished;
}

InputScriptRunner::~InputScriptRunner() {
    // The sink holds `this` and would write into a destroyed runner if it stayed.
    Engine::Log::RemoveSink(_sink);
}

InputScriptRunner::State InputScriptRunner::Step() {
    // Steps that complete at once (a wait of 0, a screenshot) let the next one begin in the same frame.
    bool first = true;
    while (_state == State::Running) {
        const InputScript::Step& step = _script.GetSteps()[_step];
        // The frame's time is charged once, to the step that was current when the frame began. A
        // step begun later in the same frame starts at 0.
        if (first) _stepSeconds += Engine::Time::deltaTime();
        first = false;
        if (!RunStep(step)) {
            // The other commands have no timeout here: a wait may rightly last longer than the
            // limit, and a screenshot fails by itself.
            const bool timed = step.command == Command::Tap || step.command == Command::Drag ||
                               step.command == Command::WaitLog;
            // Only phase 0 can time out. Once a press has begun it is carried through, so the
            // touch is always followed by its lift.
            if (timed && _stepSeconds > kStepTimeoutSeconds && _phase == 0)
                Fail(step, _lastReason.empty() ? "did not complete in 30 game seconds" : _lastReason);
            break;
        }
        NextStep();
    }
    return _state;
}

void InputScriptRunner::NextStep() {
    ++_step;
    _stepSeconds = 0.0f;
    _phase = 0;
    // Otherwise a timeout could report what held up an earlier step.
    _lastReason.clear();
    if (_step >= _script.GetSteps().size()) _state = State::Finished;
}

void InputScriptRunner::Fail(const InputScript::Step& step, const std::string& reason) {
    _state = State::Failed;
    _failure = "line " + std::to_string(step.line) + ": " + reason;
}

bool InputScriptRunner::RunStep(const InputScript::Step& step) {
    Engine::InputQueue& queue = Engine::Input::Instance().GetQueue();
    switch (step.command) {
    case Command::Tap:
    case Command::Drag:
        return Press(step);
    case Command::Back:
        // The key goes down in one call and up in the next, so the two fall into different frames.
        // After that the step only waits until the queue has been read.
        if (_phase == 0) {
            queue.KeyDown(Engine::KeyCode::Escape);
            _phase = 1;
            return false;
        }
        if (_phase == 1) {
            queue.KeyUp(Engine::KeyCode::Escape);
            _phase = 2;
        }
        return queue.Empty();
    case Command::Wait:
        // Ends on the first frame that reaches the time: at 0.2 s a frame, a wait of 0.5 ends on
        // the third, at 0.6. The extra 0.1 is not carried over to the next step.
        return _stepSeconds >= step.seconds;
    case Command::Screenshot:
        if (!_screenshot || !_screenshot(step.argument))
            Fail(step, "no screenshot was written to " + step.argument);
        // False after Fail, so that Step does not go on to NextStep, which on the last step would
        // turn Failed into Finished.
        return _state == State::Running;
    case Command::WaitLog:
        if (MatchLogLine(step.argument)) return true;
        _lastReason = "no log line contained \"" + step.argument + "\" in 30 game seconds";
        return false;
    }
    return true;
}

// Phase 0 looks for the target; 1 has pressed; 2..kDragFrames+1 move a drag; then the lift, and the
// step ends once the game has read every queued event.
bool InputScriptRunner::Press(const InputScript::Step& step) {
    Engine::InputQueue& queue = Engine::Input::Instance().GetQueue();
    if (_phase == 0) {
        // Looked up afresh on each call until it can be pressed, since the object may still have
        // to appear or be uncovered.
        Target target = FindTarget(step.argument);
        if (!target.point) {
            _lastReason = target.reason;
            // Scrolls only after the target could not be pressed, and leaves the press to a later
            // call, which tests the moved control again.
            for (Engine::SceneObject* candidate : Candidates(step.argument))
                ScrollIntoView(*candidate);
            return false;
        }
        // The finger the window reports the left button as, so that world taps arrive as touches too.
        _pressedAt = *target.point;
        queue.TouchDown(0, _pressedAt);
        _phase = 1;
        // A tap queues its lift together with the press and jumps past the drag phases, so later
        // calls only wait for the queue to empty.
        if (step.command == Command::Tap) {
            queue.TouchUp(0, _pressedAt);
            _phase = kDragFrames + 2;
        }
        return false;
    }
    if (_phase <= kDragFrames) {
        // If kDragFrames were 4, phases 1 to 4 would move to 25, 50, 75 and 100 percent of the way
        // and phase 5 would lift. The casts keep the division from being cut to whole numbers.
        const float done = static_cast<float>(_phase) / static_cast<float>(kDragFrames);
        queue.TouchMove(0, _pressedAt + step.delta * done);
        ++_phase;
        return false;
    }
    if (_phase == kDragFrames + 1) {
        queue.TouchUp(0, _pressedAt + step.delta);
        ++_phase;
        return false;
    }
    return queue.Empty();
}

std::optional<Engine::Vec2> InputScriptRunner::UncoveredPoint(Engine::EventSystem& events,
                                                              Engine::Canvas& canvas,
                                                              const std::array<Engine::Vec3, 4>& corners,
                                                              const Engine::SceneObject& object) {
    // Fractions of the rectangle from the middle out to just inside its edges, where what covers a
    // blocker usually leaves a margin.
    constexpr float kFractions[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f, 0.03f, 0.97f};
    // Tries up to 49 points, the middle first. `u` runs along the edge from corner 0 to corner 3
    // and `v` along the one from corner 0 to corner 1, so a rotated rectangle is covered as well.
    for (float v : kFractions) {
        for (float u : kFractions) {
            const Engine::Vec3 at =
                corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
            const Engine::Vec2 point =
                Engine::RectTransformUtility::WorldToScreenPoint(canvas.GetEventCamera(), at);
            std::vector<Engine::RaycastResult> hits = events.RaycastAll(point);
            // The first hit is the topmost. A child counts as the object, since a button's label
            // or image may be what catches the touch.
            if (!hits.empty() && hits.front().object && hits.front().object->IsChildOf(&object)) return point;
        }
    }
    return std::nullopt;
}

// Returns the first candidate that can be pressed. If there is none, the reason given is that of
// the last one tried.
InputScriptRunner::Target InputScriptRunner::FindTarget(const std::string& name) const {
    std::vector<Engine::SceneObject*> candidates = Candidates(name);
    if (candidates.empty()) return {std::nullopt, "no active object named " + name};
    Engine::EventSystem* events = Engine::EventSystem::GetCurrent();
    std::string reason;
    for (Engine::SceneObject* object : candidates) {
        Engine::Vec2 point{};
        // A rectangle outside any canvas is not treated as UI and goes on to the collider test
        // below.
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&object->GetTransform());
            rect && object->GetComponentInParent<Engine::Canvas>()) {
            Engine::Canvas& canvas = object->GetComponentInParent<Engine::Canvas>()->GetRootCanvas();
            const auto corners = rect->GetWorldCorners();
            if (!events) return {std::nullopt, "no event system takes taps on " + name};
            const Engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
            point = Engine::RectTransformUtility::WorldToScreenPoint(canvas.GetEventCamera(), centre);
            std::vector<Engine::RaycastResult> hits = events->RaycastAll(point);
            if (!hits.empty() && hits.front().object && hits.front().object->IsChildOf(object))
                return {point, ""};
            // A control under another one (a menu's blocker under the menu) is tapped where it shows.
            if (auto uncovered = UncoveredPoint(*events, canvas, corners, *object)) return {*uncovered, ""};
            reason = hits.empty() || !hits.front().object
                         ? name + " catches no tap at its centre " + Describe(point)
                         : name + " is covered at " + Describe(point) + " by " + PathOf(*hits.front().object);
            continue;
        }
        Engine::Camera* camera = Engine::Camera::GetMain();
        const auto* collider = object->GetComponentInChildren<Engine::Collider>();
        if (!collider || !camera) {
            reason = name + " is neither a UI control nor a world object with a collider";
            continue;
        }
        // The middle of its collider: guests stand and plants grow with their origin inside another's.
        const Engine::Vec3 screen = camera->WorldToScreenPoint(collider->GetBounds().center);
        point = {screen.x, screen.y};
        // Any UI at this point would take the touch before the world does, whatever it belongs to.
        if (events && !events->RaycastAll(point).empty()) {
            reason = name + " is covered by the UI at " + Describe(point);
            continue;
        }
        std::optional<Engine::RaycastHit> hit = Engine::Physics::Raycast(camera->ScreenPointToRay(point));
        // A point behind the camera also projects onto the screen, so its depth has to be
        // positive. The nearest collider must belong to the object, or something stands in front
        // of it.
        if (screen.z > 0.0f && hit && hit->collider && hit->collider->GetSceneObject().IsChildOf(object))
            return {point, ""};
        reason = name + " is not the first object hit at " + Describe(point);
    }
    return {std::nullopt, reason};
}

// A match moves the cursor just past its line: with a match at index 1, the next search starts at
// 2, so one line cannot satisfy two steps. Without a match the cursor stays and the same lines are
// searched again next time, together with the new ones.
bool InputScriptRunner::MatchLogLine(const std::string& text) {
    std::lock_guard lock(_logMutex);
    for (std::size_t i = _logCursor; i < _logLines.size(); ++i) {
        if (_logLines[i].find(text) != std::string::npos) {
            _logCursor = i + 1;
            return true;
        }
    }
    return false;
}

} // namespace Quillmere
