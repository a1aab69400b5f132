#pragma once
// The fruit scenes measure in pixels: their 2D physics world counts 100 units to a metre, and falls
// at pixel speed.

namespace Quillmere {

class FruitScenePhysics {
public:
    static constexpr float UnitsPerMetre = 100.0f;
    static constexpr float Gravity = -300.0f; // units per second squared

    // Before the scene's bodies exist; a world that already has bodies keeps its scale (and says so).
    static void Use();
};

} // namespace Quillmere
