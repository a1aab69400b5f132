/*
 * Readies the fruit sprites for loading and converts them to one unit per pixel. FruitSpawner
 * awaits Prepare before it counts as initialised; InSceneUnits rebuilds a sprite at the new
 * density, and ShapeCollider passes a sprite's outlines on to a collider.
 */
#include "world/minigames/fruit/FruitSprite.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"

namespace Quillmere {

Engine::Routine FruitSprite::Prepare(AssetManager& assetManager, AssetManager::BundleManager& bundles) {
    // Awaited before Initialize, so that the registration has finished when the asset manager
    // starts.
    if (!bundles.IsBundleRegistered(AssetManager::FruitSprites))
        co_await bundles.RegisterBundleManifestFromStreamingAssets(false, nullptr, false);
    co_await assetManager.Initialize();
}

std::shared_ptr<const Engine::Sprite>
FruitSprite::InSceneUnits(std::shared_ptr<const Engine::Sprite> sprite) {
    // A sprite already at this density is handed back as the same shared object, without a copy.
    if (!sprite || sprite->GetPixelsPerUnit() == 1.0f) return sprite;
    const float pixelsPerUnit = sprite->GetPixelsPerUnit();
    Engine::Sprite::Settings settings;
    settings.name = sprite->GetName();
    settings.rect = sprite->GetRect();
    settings.pivot = sprite->GetPivot();
    settings.pixelsPerUnit = 1.0f;
    settings.border = sprite->GetBorder();
    for (int i = 0; i < sprite->GetPhysicsShapeCount(); ++i) {
        // Outlines are measured in the sprite's old units and must grow with the picture: at 100
        // pixels per unit, a coordinate of 0.5 becomes 50.
        std::vector<Engine::Vec2> outline = sprite->GetPhysicsShape(i);
        for (Engine::Vec2& point : outline)
            point *= pixelsPerUnit;
        settings.physicsShapes.push_back(std::move(outline));
    }
    return Engine::Sprite::Create(sprite->GetTexture(), std::move(settings));
}

void FruitSprite::ShapeCollider(Engine::PolygonCollider2D& collider, const Engine::Sprite* sprite,
                                float scale) {
    if (!sprite || sprite->GetPhysicsShapeCount() == 0 || collider.GetPathCount() == 0) return;
    collider.SetPathsFromSprite(*sprite, scale);
}

} // namespace Quillmere
