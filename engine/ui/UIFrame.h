#pragma once
// Hooks the UI into the frame loop, once, as soon as a canvas or an event system exists: after the
// frame's input is read, canvases are placed and laid out and the current event system dispatches
// pointer events; after LateUpdate, canvases are laid out again so that drawing sees this frame's
// changes.

namespace Engine {

class UIFrame {
public:
    static void EnsureHooked();

    // The two steps, for tests that drive them without a frame.
    static void RunInputStep();
    static void RunLayoutStep();
};

} // namespace Engine
