#pragma once
// Runs one frame of the game: the main-thread queue, input, pending Start calls, fixed steps, Update,
// routines, delayed calls, LateUpdate, rendering, end-of-frame routines and deferred destruction, in
// that order. The state is global (there is one game loop), so `FrameLoop loop; loop.RunFrame(dt)`
// and `FrameLoop::RunFrame(dt)` are the same. An exception escaping any callback is logged and the
// frame goes on. Main thread only.

#include "engine/base/Event.h"

namespace Engine {

class FrameLoop {
public:
    // One frame that took `unscaledDeltaSeconds` of real time (negative or not finite counts as 0).
    // Fixed steps run as scaled time accumulates, as many as are due, each fixedDeltaTime long.
    static void RunFrame(float unscaledDeltaSeconds);
    // True while a frame runs.
    static bool IsInFrame();

    // Tests: stops every routine and delayed call, drops the fixed-step remainder, resets Time and
    // forgets all input.
    // Scenes are reset with SceneRegistry::Reset.
    static void Reset();

    // Engine systems hook into the frame here: the UI's pointer events once the frame's input is
    // read (before any Start or Update), physics after each fixed step of the components,
    // animation and per-frame ticks after Update, and rendering between LateUpdate and the
    // end-of-frame routines.
    static inline Event<> OnFrameStarted;
    static inline Event<> OnFixedStepped;
    static inline Event<> OnUpdated;
    static inline Event<> OnLateUpdated;
    static inline Event<> OnRender;
};

} // namespace Engine
