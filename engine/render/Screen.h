#pragma once
// The size of the game's screen (the window, or the headless frame) in pixels. Screen points count
// from the lower-left corner. The window backend sets it when the window changes size.

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    // Throws std::invalid_argument "Screen size must be positive" for a zero or negative side.
    static void SetSize(int width, int height);
    // Tests: back to the default 1280 x 720.
    static void Reset();
};

} // namespace Engine
