/*
 * Adapts five managers to the two interfaces that the start-up works with. Each loading routine
 * awaits the matching routine of its manager and so ends when that one does, while the save loop
 * calls are passed straight on. The only state is the set of pointers, so Initialize must come
 * before any other call and the managers must outlive this object.
 */
#include "core/startup/MainSceneContent.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "shared/bundles/AssetBundleManager.h"

namespace Quillmere {

void MainSceneContent::Initialize(Tarnwick::Extensions::Managers::AssetBundleManager& assetBundleManager,
                                  AssetManager& assetManager, DataManager& dataManager,
                                  LocalisationManager& localisationManager,
                                  GameSaveLoopManager& saveLoopManager) {
    _assetBundleManager = &assetBundleManager;
    _assetManager = &assetManager;
    _dataManager = &dataManager;
    _localisationManager = &localisationManager;
    _saveLoopManager = &saveLoopManager;
}

Engine::Routine MainSceneContent::RegisterAssetBundles(std::string manifestUrl) {
    _assetBundleManager->EnableLocalAssets(false);
    // The URL is a by-value parameter, so it lives in the routine's own frame and the caller's
    // string may be gone by now.
    co_await _assetBundleManager->RegisterBundleManifestFromUrl(std::move(manifestUrl), false, nullptr, true);
}

Engine::Routine MainSceneContent::InitialiseAssets() {
    co_await _assetManager->Initialize();
}
Engine::Routine MainSceneContent::LoadDataBlobs() {
    co_await _dataManager->LoadDataBlobs();
}
Engine::Routine MainSceneContent::LoadLocalisation() {
    co_await _localisationManager->LoadLocalizationDataFromAssetBundle();
}

void MainSceneContent::StartSaveLoop(float seconds) {
    _saveLoopManager->StartSaveLoop(seconds);
}
void MainSceneContent::StopSaveLoop() {
    _saveLoopManager->StopSaveLoop();
}

} // namespace Quillmere
