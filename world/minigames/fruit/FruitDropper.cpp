/*
 * Spawns one fruit per SpawnFruit call, at a random x on the dropper's own height and depth; while
 * IsInitialised() is false the call does nothing.
 */
#include "world/minigames/fruit/FruitDropper.h"

#include "engine/base/Random.h"

namespace Quillmere {

void FruitDropper::Initialise(DroppedFruit::Factory& fruitFactory, AssetManager& assetManager,
                              AssetManager::BundleManager& assetBundleManager) {
    _fruitFactory = &fruitFactory;
    UseCatalogue(assetManager, assetBundleManager);
}

void FruitDropper::SpawnFruit() {
    if (!IsInitialised()) return;
    const Engine::Vec3 own = GetTransform().GetPosition();
    const Engine::Vec3 at{Engine::Random::Range(_minXspawnPos, _maxXspawnPos), own.y, own.z};
    // Positive y: the fruit sets off upwards, with no sideways speed.
    const float up = Engine::Random::Range(10.0f, 50.0f);
    _fruitFactory->Create(at, {0.0f, up}, GetRandomFruit());
}

} // namespace Quillmere
