#pragma once
// Draws a sprite as a textured rectangle around its pivot, tinted by its colour and the material's
// "_Color", in the object's plane (x right, y up).

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
    Colour GetColour() const { return _colour; }
    void SetColour(Colour colour) { _colour = colour; }

    Bounds GetBounds() const override;
    void AppendDrawItems(const Camera& camera, DrawList& list) const override;

private:
    std::shared_ptr<const Sprite> _sprite;
    Colour _colour = Colour::White();
};

} // namespace Engine
