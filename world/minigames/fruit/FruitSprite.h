#pragma once
// The fruit games' sprites: the start every spawner runs before it may launch, the sprite as the fruit
// scenes measure it, and the collider a fruit or a fruit half takes from its sprite.

#include <memory>

#include "core/content/AssetManager.h"
#include "engine/runtime/Routine.h"

namespace Engine {
class PolygonCollider2D;
class Sprite;
} // namespace Engine

namespace Quillmere {

class FruitSprite {
public:
    // Registers the "fruitsprites" bundle when the scene's bundle manager lacks it, then preloads.
    static Engine::Routine Prepare(AssetManager& assetManager, AssetManager::BundleManager& bundles);
    // The fruit scenes measure in pixels: the same picture drawn, and outlined, one unit per pixel of
    // the sprite (a bundle's sprite comes at its own density). None stays none.
    static std::shared_ptr<const Engine::Sprite> InSceneUnits(std::shared_ptr<const Engine::Sprite> sprite);
    // The sprite's physics outlines, scaled; a sprite without outlines keeps the template's collider.
    static void ShapeCollider(Engine::PolygonCollider2D& collider, const Engine::Sprite* sprite,
                              float scale = 1.0f);
};

} // namespace Quillmere
