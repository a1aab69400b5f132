#include "world/minigames/fruit/FruitDropper.h"

#include "engine/base/Random.h"
#include "world/minigames/fruit/FruitSprite.h"

namespace Quillmere {

void FruitDropper::Initialise(DroppedFruit::Factory& fruitFactory, AssetManager& assetManager,
                              AssetManager::BundleManager& assetBundleManager) {
    _fruitFactory = &fruitFactory;
    _assetManager = &assetManager;
    _assetBundleManager = &assetBundleManager;
}

void FruitDropper::Start() {
    StartRoutine(Prepare());
}

Engine::Routine FruitDropper::Prepare() {
    co_await FruitSprite::Prepare(*_assetManager, *_assetBundleManager);
    _isInitialised = true;
}

void FruitDropper::StartLaunching(float timeBetweenSpawns, float burstChance) {
    _timeBetweenSpawns = timeBetweenSpawns;
    _burstChance = burstChance;
    StartRoutine(SpawnFruits());
}

Engine::Routine FruitDropper::SpawnFruits() {
    for (;;) {
        co_await Engine::WaitForSeconds{_timeBetweenSpawns};
        if (Engine::Random::Value() <= _burstChance)
            SpawnBurstOfFruit(Engine::Random::Range(2, 5));
        else
            SpawnFruit();
    }
}

void FruitDropper::SpawnBurstOfFruit(int numToSpawn) {
    if (!_isInitialised) return;
    for (int i = 0; i < numToSpawn; ++i)
        SpawnFruit();
}

void FruitDropper::SpawnFruit() {
    if (!_isInitialised) return;
    const Engine::Vec3 own = GetTransform().GetPosition();
    const Engine::Vec3 at{Engine::Random::Range(_minXspawnPos, _maxXspawnPos), own.y, own.z};
    const float up = Engine::Random::Range(10.0f, 50.0f);
    _fruitFactory->Create(at, {0.0f, up}, DrawFruitKind());
}

} // namespace Quillmere
