#pragma once
// Drops fruit for the basket along its own line, each at a random place between -100 and 100.

#include "world/minigames/fruit/DroppedFruit.h"
#include "world/minigames/fruit/FruitSpawner.h"

namespace Quillmere {

class FruitDropper : public FruitSpawner {
public:
    static constexpr float _minXspawnPos = -100.0f;
    static constexpr float _maxXspawnPos = 100.0f;

    void Initialise(DroppedFruit::Factory& fruitFactory, AssetManager& assetManager,
                    AssetManager::BundleManager& assetBundleManager);

    void SpawnFruit() override;

private:
    DroppedFruit::Factory* _fruitFactory = nullptr;
};

} // namespace Quillmere
