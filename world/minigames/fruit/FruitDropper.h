#pragma once
// Drops fruit for the basket along its own line: one fruit or a burst of two to four every period,
// each at a random place between -100 and 100, once the fruit sprites are ready.

#include "core/content/AssetManager.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "world/minigames/fruit/DroppedFruit.h"
#include "world/minigames/fruit/IFruitSpawner.h"

namespace Quillmere {

class FruitDropper : public Engine::Component, public IFruitSpawner {
public:
    static constexpr float _minXspawnPos = -100.0f;
    static constexpr float _maxXspawnPos = 100.0f;

    void Initialise(DroppedFruit::Factory& fruitFactory, AssetManager& assetManager,
                    AssetManager::BundleManager& assetBundleManager);

    std::string CannotLaunch() const override { return {}; }
    void StartLaunching(float timeBetweenSpawns, float burstChance) override;
    void SpawnBurstOfFruit(int numToSpawn);
    void SpawnFruit();

    bool IsInitialised() const { return _isInitialised; }

protected:
    void Start() override;

private:
    Engine::Routine Prepare();
    Engine::Routine SpawnFruits();

    DroppedFruit::Factory* _fruitFactory = nullptr;
    AssetManager* _assetManager = nullptr;
    AssetManager::BundleManager* _assetBundleManager = nullptr;
    float _timeBetweenSpawns = 1.0f;
    float _burstChance = 0.0f;
    bool _isInitialised = false;
};

} // namespace Quillmere
