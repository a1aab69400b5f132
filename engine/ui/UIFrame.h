#pragma once
// Hooks the UI into the frame loop as soon as a canvas or an event system is enabled: at the UI input
// stage canvases are placed and laid out and the current event system dispatches pointer events; at
// the UI layout stage (after LateUpdate) canvases are laid out again so that drawing sees this frame's
// changes. FrameLoop::Reset unhooks the UI; the next canvas or event system to enable hooks it again.

namespace Engine {

class UIFrame {
public:
    static void EnsureHooked();

    // The two steps, for tests that drive them without a frame.
    static void RunInputStep();
    static void RunLayoutStep();
};

} // namespace Engine
