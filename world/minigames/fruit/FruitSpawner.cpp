/*
 * Runs two independent routines: Prepare, begun by Start, readies the sprites and then sets
 * _isInitialised, while SpawnFruits, begun by StartLaunching, ticks without waiting for it.
 * UseCatalogue must come before Start, since Prepare dereferences both pointers.
 */
#include "world/minigames/fruit/FruitSpawner.h"

#include "engine/base/Random.h"
#include "world/minigames/fruit/FruitSprite.h"

namespace Quillmere {

void FruitSpawner::UseCatalogue(AssetManager& assetManager, AssetManager::BundleManager& assetBundleManager) {
    _assetManager = &assetManager;
    _assetBundleManager = &assetBundleManager;
}

void FruitSpawner::Start() {
    StartRoutine(Prepare());
}

Engine::Routine FruitSpawner::Prepare() {
    co_await FruitSprite::Prepare(*_assetManager, *_assetBundleManager);
    _isInitialised = true;
}

void FruitSpawner::StartLaunching(float timeBetweenSpawns, float burstChance) {
    _timeBetweenSpawns = timeBetweenSpawns;
    _burstChance = burstChance;
    StartRoutine(SpawnFruits());
}

Engine::Routine FruitSpawner::SpawnFruits() {
    for (;;) {
        // The wait comes first, so the earliest spawn falls one full period after StartLaunching.
        co_await Engine::WaitForSeconds{_timeBetweenSpawns};
        if (Engine::Random::Value() < _burstChance)
            SpawnBurstOfFruit(Engine::Random::Range(2, 5));
        else
            SpawnFruit();
    }
}

void FruitSpawner::SpawnBurstOfFruit(int count) {
    if (!_isInitialised) return;
    for (int i = 0; i < count; ++i)
        SpawnFruit();
}

} // namespace Quillmere
