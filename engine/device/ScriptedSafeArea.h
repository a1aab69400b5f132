#pragma once
// Screen and safe area for tests: public fields.

#include "engine/device/ISafeArea.h"

namespace Engine {

class ScriptedSafeArea : public ISafeArea {
public:
    Vec2 screen{1080.0f, 1920.0f};
    Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};

    Rect SafeArea() const override { return safeArea; }
    Vec2 ScreenSize() const override { return screen; }
};

} // namespace Engine
