#pragma once
// The fruit scenes measure in pixels: their 2D physics world counts 100 units to a metre, and falls
// at pixel speed, so that a fruit thrown at 300 to 400 units a second rises 300 to 530 units.

namespace Quillmere {

class FruitScenePhysics {
public:
    static constexpr float UnitsPerMetre = 100.0f;
    static constexpr float Gravity = -150.0f; // units per second squared

    // Before the scene's bodies exist; a world that already has bodies keeps its scale (and says so).
    static void Use();
};

} // namespace Quillmere
