#pragma once
// The main scene's content loading and save loop over the managers that own them: the bundle
// manifest, the asset manager's preloads, the master data, the bundle texts and the 30-second loop.

#include "core/data/GamePlatformTypes.h"
#include "core/startup/IMainSceneContent.h"
#include "core/startup/ISaveLoop.h"

namespace Tarnwick::Extensions::Managers {
class AssetBundleManager;
}

namespace Quillmere {

class AssetManager;
class DataManager;
class LocalisationManager;

class MainSceneContent : public IMainSceneContent, public ISaveLoop {
public:
    // Injected.
    void Initialize(Tarnwick::Extensions::Managers::AssetBundleManager& assetBundleManager,
                    AssetManager& assetManager, DataManager& dataManager,
                    LocalisationManager& localisationManager, GameSaveLoopManager& saveLoopManager);

    Engine::Routine RegisterAssetBundles(std::string manifestUrl) override;
    Engine::Routine InitialiseAssets() override;
    Engine::Routine LoadDataBlobs() override;
    Engine::Routine LoadLocalisation() override;

    void StartSaveLoop(float seconds) override;
    void StopSaveLoop() override;

private:
    Tarnwick::Extensions::Managers::AssetBundleManager* _assetBundleManager = nullptr;
    AssetManager* _assetManager = nullptr;
    DataManager* _dataManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    GameSaveLoopManager* _saveLoopManager = nullptr;
};

} // namespace Quillmere
