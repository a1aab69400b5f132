#pragma once
// Runs one frame of the game as a fixed sequence of named stages. The state is global (there is one
// game loop), so `FrameLoop loop; loop.RunFrame(dt)` and `FrameLoop::RunFrame(dt)` are the same. An
// exception escaping any callback is logged and the frame goes on. Main thread only.
//
// One frame, in order (FrameStage names; at each stage the loop's own work comes first, then the
// handlers registered at it, then the stage's public event):
//   the main-thread queue
//   Input       the frame's input is read from the input queue
//   UIInput     canvases placed and laid out, pointer events dispatched
//   SceneLoads  asynchronous scene loads and unloads advance
//   pending Start calls (so a scene built this frame starts before its first step)
//   FixedStep   once per fixed step due: components' OnFixedStep, then 2D physics; OnFixedStepped
//   Update      components' Update, then the containers' tick lists; OnUpdated
//   Animators   animators advance
//   Tweens      tweens advance
//   the main-thread queue again (what was posted since the frame began)
//   routines resumed after Update, then due delayed calls
//   LateUpdate  components' LateUpdate; OnLateUpdated
//   the main-thread queue again
//   UILayout    canvases laid out again, so that drawing sees this frame's changes
//   Render      the frame is drawn; OnRender
//   end-of-frame routines, deferred destruction, unloaded scenes freed

#include <functional>

#include "engine/base/Event.h"

namespace Engine {

enum class FrameStage {
    Input,
    UIInput,
    SceneLoads,
    FixedStep,
    Update,
    Animators,
    Tweens,
    LateUpdate,
    UILayout,
    Render
};

class FrameLoop {
public:
    // One frame that took `unscaledDeltaSeconds` of real time (negative or not finite counts as 0).
    // Fixed steps run as scaled time accumulates, as many as are due, each fixedDeltaTime long.
    static void RunFrame(float unscaledDeltaSeconds);
    // True while a frame runs.
    static bool IsInFrame();

    // Engine modules hook into the frame here. `run` runs at its stage (FixedStep: at every fixed
    // step) until the returned subscription ends; one ended during a stage is not run afterwards, and
    // one registered during a stage waits for the next. Handlers of one stage run in registration
    // order; each is guarded on its own. `reset`, when given, runs at Reset: the module forgets its
    // frame state there (and may end the registration, to make it again on its next use).
    [[nodiscard]] static Subscription Register(FrameStage stage, std::function<void()> run,
                                               std::function<void()> reset = {});

    // Tests: stops every routine and delayed call, drops the fixed-step remainder, resets Time,
    // forgets all input and runs the registered resets. Scenes are reset with SceneRegistry::Reset.
    static void Reset();

    // Game code hooks into the frame with these, each raised at the end of its stage.
    static inline Event<> OnFixedStepped;
    static inline Event<> OnUpdated;
    static inline Event<> OnLateUpdated;
    static inline Event<> OnRender;
};

} // namespace Engine
