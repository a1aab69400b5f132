#pragma once
// Runs an input script on the running game, one step at a time, after each frame. Taps, drags and the
// back key go through the engine's input queue as the mouse and keyboard would, so the game sees them
// as a player's. A tap, drag or wait-log that cannot complete within 30 game seconds fails the
// script with its line and the reason.

#include <array>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/base/Log.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace Engine {
class Canvas;
class EventSystem;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class InputScriptRunner {
public:
    enum class State { Running, Finished, Failed };
    // Writes the last drawn frame as a PNG; false when it could not.
    using Screenshot = std::function<bool(const std::string& path)>;

    static constexpr float kStepTimeoutSeconds = 30.0f;
    static constexpr int kDragFrames = 10; // a drag's movement is spread over this many frames

    // Log lines are collected from construction on.
    InputScriptRunner(InputScript script, Screenshot screenshot);
    ~InputScriptRunner();
    InputScriptRunner(const InputScriptRunner&) = delete;
    InputScriptRunner& operator=(const InputScriptRunner&) = delete;

    // After each frame: works on the current step with the frame's game time.
    State Step();
    State GetState() const { return _state; }
    // "line N: reason" once the script has failed.
    const std::string& GetFailure() const { return _failure; }

private:
    // Where a tap on the object lands, when the object is the topmost target there; else the reason.
    struct Target {
        std::optional<Engine::Vec2> point;
        std::string reason;
    };

    bool RunStep(const InputScript::Step& step); // true when the step has completed
    Target FindTarget(const std::string& name) const;
    // A point of the control's rectangle (corners in world space) where it is the topmost target.
    static std::optional<Engine::Vec2> UncoveredPoint(Engine::EventSystem& events, Engine::Canvas& canvas,
                                                      const std::array<Engine::Vec3, 4>& corners,
                                                      const Engine::SceneObject& object);
    bool Press(const InputScript::Step& step);
    bool MatchLogLine(const std::string& text);
    void Fail(const InputScript::Step& step, const std::string& reason);
    void NextStep();

    InputScript _script;
    Screenshot _screenshot;
    State _state = State::Running;
    std::string _failure;
    std::size_t _step = 0;
    float _stepSeconds = 0.0f; // game time spent on the current step
    int _phase = 0;            // the current step's progress: 0 not begun
    Engine::Vec2 _pressedAt{};
    std::string _lastReason; // why the current step's target was not found yet

    std::mutex _logMutex; // log lines may come from any thread
    std::vector<std::string> _logLines;
    std::size_t _logCursor = 0; // the first line the next wait-log looks at
    Engine::Log::SinkToken _sink;
};

} // namespace Quillmere
