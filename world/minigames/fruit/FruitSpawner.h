#pragma once
// The base of what throws or drops the fruit of a fruit minigame: once the fruit sprites are ready
// (registered with the scene's bundle manager when missing, then preloaded), it spawns one fruit or a
// burst of two to four every period. Spawns before that do nothing; the rhythm keeps.

#include <string>

#include "core/content/AssetManager.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "world/minigames/fruit/FruitType.h"

namespace Quillmere {

class FruitSpawner : public Engine::Component {
public:
    // Why the spawner cannot play, or empty.
    virtual std::string CannotLaunch() const { return {}; }
    void StartLaunching(float timeBetweenSpawns, float burstChance);
    void SpawnBurstOfFruit(int count);
    // One fruit, when initialised.
    virtual void SpawnFruit() = 0;
    // The kind of the next fruit: one of the twelve, each equally likely (a level may need apples).
    static FruitType GetRandomFruit() { return DrawFruitKind(); }

    bool IsInitialised() const { return _isInitialised; }

protected:
    // From the subclass's injected method.
    void UseCatalogue(AssetManager& assetManager, AssetManager::BundleManager& assetBundleManager);
    void Start() override;

private:
    Engine::Routine Prepare();
    Engine::Routine SpawnFruits();

    AssetManager* _assetManager = nullptr;
    AssetManager::BundleManager* _assetBundleManager = nullptr;
    float _timeBetweenSpawns = 1.0f;
    float _burstChance = 0.0f;
    bool _isInitialised = false;
};

} // namespace Quillmere
