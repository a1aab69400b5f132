#include "world/minigames/fruit/FruitSprite.h"

#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"

namespace Quillmere {

Engine::Routine FruitSprite::Prepare(AssetManager& assetManager, AssetManager::BundleManager& bundles) {
    if (!bundles.IsBundleRegistered(AssetManager::FruitSprites))
        co_await bundles.RegisterBundleManifestFromStreamingAssets(false, nullptr, false);
    co_await assetManager.Initialize();
}

void FruitSprite::ShapeCollider(Engine::PolygonCollider2D& collider, const Engine::Sprite* sprite,
                                float scale) {
    if (!sprite || sprite->GetPhysicsShapeCount() == 0 || collider.GetPathCount() == 0) return;
    collider.SetPathsFromSprite(*sprite, scale);
}

} // namespace Quillmere
