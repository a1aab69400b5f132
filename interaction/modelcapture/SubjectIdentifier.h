#pragma once
// The capture rig's subject: once the content has loaded it shows the subject the developer named, a
// guest species, a VIP guest with its accessories, a nest, an amenity or a lone accessory on the bare
// skeleton of "_B001", built from the templates named below under the rig's object.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/bundles/AssetBundleManager.h"

namespace Engine {
class SceneManager;
class SceneObject;
class TemplateLoader;
} // namespace Engine

namespace Quillmere {
class AccessoriesManager;
class AssetManager;
class BoneFinder;
class DataManager;
class SplashScreenLoader;
struct BirdData;
} // namespace Quillmere

namespace Quillmere::ModelCapture {

class SubjectIdentifier : public Engine::Component {
public:
    using AssetBundleManager = Tarnwick::Extensions::Managers::AssetBundleManager;

    static constexpr const char* AccessorySkeletonID = "_B001";
    static constexpr const char* LuggagePath = "Luggage";
    static constexpr const char* CleaningSignPath = "Cleaning Sign";
    static constexpr const char* AmenitiesHookPath = "Amenities Hook";

    std::string SubjectID; // an item id such as "_B001"; empty shows nothing
    std::vector<std::string> _Accessories;

    // The templates the subjects are built from (set in the scene).
    std::string _kingfisherShortTailModel = "World/Birds/Models/KingfisherShortTail";
    std::string _kingfisherLongTailModel = "World/Birds/Models/KingfisherLongTail";
    std::string _perchingBirdModel = "World/Birds/Models/PerchingBird";
    std::string _lovebirdModel = "World/Birds/Models/LoveBird";
    std::string _furnitureEntity = "World/FurnitureEntity";
    std::string _amenityEntity = "World/AmenityEntity";

    // Injected; the scene manager's project container holds the templates.
    static auto InjectedMethod() { return &SubjectIdentifier::initialize; }
    void initialize(DataManager& dataManager, AssetBundleManager& assetBundleManager,
                    AssetManager& assetManager, AccessoriesManager& accessoriesManager,
                    SplashScreenLoader& loadingOverlay, Engine::SceneManager& scenes);

    // Shows the subject of SubjectID under the rig; the content must have loaded.
    void ApplySubjectID();
    // The name of the guest on the active child, which nothing sets; nothing without one.
    std::optional<std::string> GetSubjectID() const;
    // The start has loaded the content and shown the subject.
    bool IsLoaded() const { return _isLoaded; }

protected:
    void Start() override { StartRoutine(LoadAndApply()); }

private:
    Engine::Routine LoadAndApply();
    void ShowFurniture(bool isNest);
    // The species' model under the rig, its material, bones and fixed accessories; null without one.
    Engine::SceneObject* ShowBird(const BirdData& bird);
    void AttachAccessory(const std::string& accessoryID, const std::string& model);

    Engine::Handle<Engine::SceneObject> _activeChild;
    DataManager* _dataManager = nullptr;
    AssetBundleManager* _assetBundleManager = nullptr;
    AssetManager* _assetManager = nullptr;
    AccessoriesManager* _accessoriesManager = nullptr;
    Engine::Handle<BoneFinder> _boneFinder;
    SplashScreenLoader* _loadingOverlay = nullptr;
    Engine::TemplateLoader* _templates = nullptr;
    bool _isLoaded = false;
};

} // namespace Quillmere::ModelCapture
