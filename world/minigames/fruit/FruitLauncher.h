#pragma once
// Throws fruit up from its spawn points (its children): one fruit or a burst of two to four every
// period, each from another point than the launch before, once the fruit sprites are ready. A single
// spawn point is used every time; without one the launcher cannot play.

#include <vector>

#include "core/content/AssetManager.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "world/minigames/fruit/Fruit.h"
#include "world/minigames/fruit/IFruitSpawner.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class FruitLauncher : public Engine::Component, public IFruitSpawner {
public:
    void Initialise(Fruit::Factory& fruitFactory, AssetManager& assetManager,
                    AssetManager::BundleManager& assetBundleManager);

    std::string CannotLaunch() const override;
    void StartLaunching(float timeBetweenSpawns, float burstChance) override;
    void SpawnBurstOfFruit(int count);
    void SpawnFruit();
    Engine::Transform& GetSpawnPoint();

    bool IsInitialised() const { return _isInitialised; }
    int LastSpawnUsed() const { return _lastSpawnUsed; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Prepare();
    Engine::Routine SpawnFruits();

    std::vector<Engine::Transform*> _spawnPoints;
    int _lastSpawnUsed = 0;
    Fruit::Factory* _fruitFactory = nullptr;
    AssetManager* _assetManager = nullptr;
    AssetManager::BundleManager* _assetBundleManager = nullptr;
    float _timeBetweenSpawns = 0.0f;
    float _burstChance = 0.0f;
    bool _isInitialised = false;
};

} // namespace Quillmere
