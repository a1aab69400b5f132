#pragma once
// The bindings both fruit scenes share: the physics, the game flow over the scene's spawner, counters
// and panel, the splat factory and the scene's own content catalogue and bundle manager.

#include "core/content/AssetManager.h"
#include "engine/di/Container.h"
#include "world/minigames/MinigameBase.h"
#include "world/minigames/fruit/FruitGameManager.h"
#include "world/minigames/fruit/FruitGamePanel.h"
#include "world/minigames/fruit/FruitGameUI.h"
#include "world/minigames/fruit/FruitScenePhysics.h"
#include "world/minigames/fruit/FruitSpawner.h"
#include "world/minigames/fruit/Splat.h"

namespace Quillmere {

class FruitGameInstaller {
public:
    template <class Spawner>
    static void BindGame(Engine::Container& c, FruitLevelData levelData, const char* splatTemplate) {
        FruitScenePhysics::Use();
        c.BindValue(std::move(levelData));
        c.BindSingle<FruitGameManager>().Eager();
        c.BindTickable<FruitGameManager>();
        c.BindSceneInstance<Spawner>();
        c.BindAlias<FruitSpawner, Spawner>();
        c.BindSceneInstance<FruitGameUI>();
        c.BindSceneInstance<FruitGamePanel>();
        c.BindAlias<MinigameBase, FruitGamePanel>();
        c.BindFactory<Splat::Factory>(splatTemplate).WithObjectName("Splat");
        c.BindSingle<AssetManager>();
        c.BindSingle<AssetManager::BundleManager>();
    }
};

} // namespace Quillmere
