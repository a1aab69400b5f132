#pragma once
// The content the main scene loads before play, as the bundle, asset and text managers provide it.
// Each is a routine the start routine runs to its end; each reports its own failures.

#include <string>

#include "engine/runtime/Routine.h"

namespace Quillmere {

class IMainSceneContent {
public:
    virtual ~IMainSceneContent() = default;

    // AssetBundleManager::EnableLocalAssets(false), then the manifest at `manifestUrl`.
    virtual Engine::Routine RegisterAssetBundles(std::string manifestUrl) = 0;
    virtual Engine::Routine InitialiseAssets() = 0; // AssetManager::Initialize
    virtual Engine::Routine LoadDataBlobs() = 0;    // DataManager::LoadDataBlobs
    virtual Engine::Routine
    LoadLocalisation() = 0; // LocalisationManager::LoadLocalizationDataFromAssetBundle
};

} // namespace Quillmere
