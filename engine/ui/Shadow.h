#pragma once
// A copy of the graphic drawn behind it, offset and in another colour. Outline derives from it.

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Shadow : public Component {
public:
    Colour GetEffectColour() const { return _colour; }
    void SetEffectColour(Colour colour) { _colour = colour; }
    Vec2 GetEffectDistance() const { return _distance; }
    void SetEffectDistance(Vec2 distance) { _distance = distance; }
    // Whether the effect's alpha is multiplied by the graphic's.
    bool GetUseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value) { _useGraphicAlpha = value; }

private:
    Colour _colour{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 _distance{1.0f, -1.0f};
    bool _useGraphicAlpha = true;
};

} // namespace Engine
