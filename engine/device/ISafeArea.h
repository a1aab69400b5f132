#pragma once
// The screen and the part of it that no notch, rounded corner or system bar covers, in pixels.

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace Engine {

class ISafeArea {
public:
    virtual ~ISafeArea() = default;
    virtual Rect SafeArea() const = 0;
    virtual Vec2 ScreenSize() const = 0;
};

} // namespace Engine
