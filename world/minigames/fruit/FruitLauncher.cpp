/*
 * Collects its direct children as launch points and throws a random fruit from one of them on each
 * SpawnFruit. GetSpawnPoint leaves the index it chose in _lastSpawnUsed, which SpawnFruit reads to
 * choose the sideways speed, so the point must be picked first.
 */
#include "world/minigames/fruit/FruitLauncher.h"

#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void FruitLauncher::Initialise(Fruit::Factory& fruitFactory, AssetManager& assetManager,
                               AssetManager::BundleManager& assetBundleManager) {
    _fruitFactory = &fruitFactory;
    UseCatalogue(assetManager, assetBundleManager);
}

void FruitLauncher::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    for (std::size_t i = 0; i < self.GetChildCount(); ++i)
        _spawnPoints.push_back(&self.GetChild(i)->GetTransform());
}

std::string FruitLauncher::CannotLaunch() const {
    return _spawnPoints.empty() ? "FruitLauncher has no spawn point: it needs a child to launch from" : "";
}

Engine::Transform& FruitLauncher::GetSpawnPoint() {
    const int count = static_cast<int>(_spawnPoints.size());
    int index = 0;
    // With one point the redraw would never end, as index 0 would equal _lastSpawnUsed each time.
    // Since _lastSpawnUsed starts at 0, the first launch with several points comes from a point
    // other than 0.
    if (count > 1) {
        do {
            index = Engine::Random::Range(0, count);
        } while (index == _lastSpawnUsed);
    }
    _lastSpawnUsed = index;
    return *_spawnPoints[static_cast<std::size_t>(index)];
}

void FruitLauncher::SpawnFruit() {
    if (!IsInitialised() || _spawnPoints.empty()) return;
    Engine::Transform& point = GetSpawnPoint();
    // Child 1 throws to the positive side, child 2 to the negative, the others either way. The
    // index is the child order, so reordering the children changes their directions.
    const float horizontal = _lastSpawnUsed == 1   ? Engine::Random::Range(0.0f, 200.0f)
                             : _lastSpawnUsed == 2 ? Engine::Random::Range(-200.0f, 0.0f)
                                                   : Engine::Random::Range(-150.0f, 150.0f);
    const float vertical = Engine::Random::Range(300.0f, 400.0f);
    _fruitFactory->Create(point.GetPosition(), {horizontal, vertical}, GetRandomFruit());
}

} // namespace Quillmere
