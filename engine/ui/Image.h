#pragma once
// A graphic that draws a sprite: whole (simple), nine-sliced by the sprite's border, tiled, or filled
// (partly drawn by a fill amount, for bars and radial timers). The sprite is shared and may be null
// (a plain colour rectangle). A control's sprite-swap transition sets an override sprite that is drawn
// instead while it is set.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

class Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins per method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; the radial
    // methods BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3 (Radial360: Bottom 0, Right 1, Top 2,
    // Left 3).

    // Sprite.
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) {
        LayoutRebuilder::SetLayoutValue(*this, _sprite, std::move(sprite));
    }
    const std::shared_ptr<const Sprite>& GetOverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite) {
        LayoutRebuilder::SetLayoutValue(*this, _overrideSprite, std::move(sprite));
    }
    // What is drawn: the override sprite when set, else the sprite.
    const std::shared_ptr<const Sprite>& GetActiveSprite() const {
        return _overrideSprite ? _overrideSprite : _sprite;
    }

    // Drawing.
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin); // clamped to 0..3
    float GetFillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount); // clamped to 0..1
    bool GetFillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value) { _fillClockwise = value; }
    bool GetPreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    bool GetFillCenter() const { return _fillCenter; } // sliced and tiled: draw the middle part
    void SetFillCenter(bool value) { _fillCenter = value; }

    // Layout: the active sprite's size in canvas units (its pixels at 100 pixels per unit), 0 without.
    float GetPreferredWidth() const override;
    float GetPreferredHeight() const override;
    void SetNativeSize(); // the size delta becomes the preferred size

private:
    std::shared_ptr<const Sprite> _sprite;
    std::shared_ptr<const Sprite> _overrideSprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    bool _fillCenter = true;
};

} // namespace Engine
