#pragma once
// Throws fruit up from its spawn points (its children), each launch from another point than the one
// before. A single spawn point is used every time; without one the launcher cannot play.

#include <vector>

#include "world/minigames/fruit/Fruit.h"
#include "world/minigames/fruit/FruitSpawner.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class FruitLauncher : public FruitSpawner {
public:
    void Initialise(Fruit::Factory& fruitFactory, AssetManager& assetManager,
                    AssetManager::BundleManager& assetBundleManager);

    std::string CannotLaunch() const override;
    void SpawnFruit() override;
    Engine::Transform& GetSpawnPoint();

    int LastSpawnUsed() const { return _lastSpawnUsed; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Transform*> _spawnPoints;
    int _lastSpawnUsed = 0;
    Fruit::Factory* _fruitFactory = nullptr;
};

} // namespace Quillmere
