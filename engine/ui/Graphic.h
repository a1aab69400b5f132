#pragma once
// Base of everything a canvas draws (images, texts): a colour, whether it catches pointer raycasts,
// and two multipliers that others drive without touching the colour: the tint of a control's
// transition and the renderer alpha (per-graphic fades). What is drawn is GetDrawColour().

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;
class IScreenProjector;
class RectTransform;

class Graphic : public Component {
public:
    // Appearance.
    Colour GetColour() const { return _colour; }
    void SetColour(Colour colour) { _colour = colour; }
    void SetAlpha(float alpha) { _colour.a = alpha; } // keeps r, g, b
    Colour GetTint() const { return _tint; }
    void SetTint(Colour tint) { _tint = tint; }
    float GetRendererAlpha() const { return _rendererAlpha; }
    void SetRendererAlpha(float alpha) { _rendererAlpha = alpha; }
    // Colour x tint, with the alpha also multiplied by the renderer alpha and the canvas groups.
    Colour GetDrawColour() const;

    // Hit testing.
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // True when the screen point falls inside this graphic's rectangle and no mask above it clips the
    // point away (through the given camera; none for an overlay canvas). Canvas groups and activity
    // are the raycaster's business.
    bool ContainsScreenPoint(Vec2 screenPoint, const IScreenProjector* camera) const;

    // Placement.
    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const; // the nearest active canvas at or above this object

protected:
    void Awake() override;

private:
    Colour _colour = Colour::White();
    Colour _tint = Colour::White();
    float _rendererAlpha = 1.0f;
    bool _raycastTarget = true;
};

} // namespace Engine
