/*
 * Builds one subject for capture under the rig's own object. After the start routine has loaded
 * the content, ApplySubjectID branches on the kind of item SubjectID names: furniture switches on
 * one child of a template, a guest gets a model, material and accessories, and a lone accessory
 * borrows a guest model whose body is no longer drawn. ShowBird leaves the new model's bone finder
 * and the species' own entries in _Accessories for AttachAccessory, so it has to run first. The
 * injected pointers are used unchecked, so initialize must come before the start.
 */
#include "interaction/modelcapture/SubjectIdentifier.h"

#include <map>

#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "core/data/ItemIdResolver.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/base/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/scene/Transform.h"
#include "interaction/modelcapture/AnimationController.h"
#include "world/birds/BirdEntity.h"
#include "world/birds/BoneFinder.h"
#include "world/managers/AccessoriesManager.h"

namespace Quillmere::ModelCapture {

namespace {
const Engine::Vec3 ModelPosition{0.0f, -0.04f, 0.0f};
}

void SubjectIdentifier::initialize(DataManager& dataManager, AssetBundleManager& assetBundleManager,
                                   AssetManager& assetManager, AccessoriesManager& accessoriesManager,
                                   SplashScreenLoader& loadingOverlay, Engine::SceneManager& scenes) {
    _dataManager = &dataManager;
    _assetBundleManager = &assetBundleManager;
    _assetManager = &assetManager;
    _accessoriesManager = &accessoriesManager;
    _loadingOverlay = &loadingOverlay;
    _templates = scenes.GetProjectContainer().GetTemplateLoader();
}

// Each load is awaited before the next step, so ApplySubjectID finds the manifest, assets and data
// in place. _isLoaded turns true even when ApplySubjectID returned early with a warning.
Engine::Routine SubjectIdentifier::LoadAndApply() {
    co_await _assetBundleManager->RegisterBundleManifestFromStreamingAssets(false, nullptr, false);
    co_await _assetManager->Initialize();
    co_await _dataManager->LoadDataBlobs();
    ApplySubjectID();
    _loadingOverlay->StopAnimation();
    _isLoaded = true;
}

void SubjectIdentifier::ApplySubjectID() {
    if (SubjectID.empty()) {
        Engine::Log::Warning("subjectID is null, set it to a birdID like _B001 or something");
        return;
    }
    switch (ItemIdResolver::TryGetItemTypeFromID(SubjectID)) {
    case ItemType::Furniture: {
        const FurnitureData* furniture = _dataManager->GetFurnitureDataByID(SubjectID);
        // An id without furniture data goes the same way as an entry that is no nest: to the
        // amenity template.
        ShowFurniture(furniture && furniture->isNest);
        break;
    }
    case ItemType::Bird:
    case ItemType::VIP: {
        std::string birdID = SubjectID;
        // A VIP's record supplies the species, and its accessory list replaces whatever
        // _Accessories held; without a record, birdID stays SubjectID and the list is kept.
        if (const VIPData* vip = _dataManager->GetVIPItemDataByID(SubjectID)) {
            birdID = vip->birdID;
            _Accessories = vip->accessories;
        }
        const BirdData* bird = _dataManager->GetBirdDataByID(birdID);
        if (!bird) {
            Engine::Log::Warning("No species " + birdID + " for the subject " + SubjectID);
            return;
        }
        if (!ShowBird(*bird)) return;
        for (const std::string& accessory : _Accessories)
            if (!accessory.empty()) AttachAccessory(accessory, bird->Model);
        break;
    }
    case ItemType::Accessory: {
        const BirdData* bird = _dataManager->GetBirdDataByID(AccessorySkeletonID);
        Engine::SceneObject* model = bird ? ShowBird(*bird) : nullptr;
        if (!model) return;
        _Accessories.push_back(SubjectID);
        for (const std::string& accessory : _Accessories)
            if (!accessory.empty()) AttachAccessory(accessory, bird->Model);
        // Only the accessory is drawn: the body goes, the bones it hangs on stay.
        if (auto* body = model->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true))
            body->SetEnabled(false);
        break;
    }
    default:
        break;
    }
}

// Instantiates the whole template under the rig, then switches on the child named exactly like
// SubjectID. If no child matches, the instance stays in the scene as it came.
void SubjectIdentifier::ShowFurniture(bool isNest) {
    Engine::SceneObject* entity =
        _templates->Instantiate(isNest ? _furnitureEntity : _amenityEntity, &GetSceneObject());
    if (!entity) return;
    Engine::SceneObject* child = entity->FindChild(SubjectID);
    if (!child) {
        Engine::Log::Warning("The template " + (isNest ? _furnitureEntity : _amenityEntity) + " has no " +
                             SubjectID);
        return;
    }
    for (const char* hidden : isNest ? std::vector<const char*>{LuggagePath, CleaningSignPath}
                                     : std::vector<const char*>{AmenitiesHookPath}) {
        if (Engine::SceneObject* part = child->FindChild(hidden)) part->SetActive(false);
    }
    child->SetActive(true);
}

Engine::SceneObject* SubjectIdentifier::ShowBird(const BirdData& bird) {
    // Only these four keys lead to a template; another value is logged and answers null, which
    // ends ApplySubjectID before any accessory is attached. The map points at the member strings,
    // so paths set in the scene are the ones used.
    const std::map<std::string, const std::string*, std::less<>> models = {
        {"KingfisherShortTail", &_kingfisherShortTailModel},
        {"KingfisherLongTail", &_kingfisherLongTailModel},
        {"PerchingBird", &_perchingBirdModel},
        {"LoveBird", &_lovebirdModel}};
    const auto found = models.find(bird.Model);
    if (found == models.end()) {
        Engine::Log::Warning("No model " + bird.Model + " for the species " + bird.id);
        return nullptr;
    }
    Engine::SceneObject* model = _templates->Instantiate(*found->second, &GetSceneObject());
    if (!model) return nullptr;
    model->GetTransform().SetPosition(ModelPosition);
    if (auto* animation = GetSceneObject().GetComponent<AnimationController>()) animation->SetupAnimator();
    // The material may arrive after this method has returned, so the callback holds a handle to
    // the rig and gives up when the rig is gone or no material came.
    _assetManager->GetMaterialByMatNameAsync(bird.MatName, [rig = Engine::Handle<SubjectIdentifier>(this)](
                                                               std::shared_ptr<const Engine::Material> skin) {
        if (!rig || !skin) return;
        auto* mesh = rig->GetSceneObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
        // The mesh gets its own copy, so later changes to its material do not reach the shared
        // one.
        if (mesh) mesh->SetSharedMaterial(std::make_shared<Engine::Material>(*skin));
    });
    _boneFinder = model->GetComponentInChildren<BoneFinder>(true);
    for (std::string& accessory : _dataManager->GetSpeciesAccessories(bird.id))
        _Accessories.push_back(std::move(accessory));
    return model;
}

void SubjectIdentifier::AttachAccessory(const std::string& accessoryID, const std::string& model) {
    const AccessoryData* data = _dataManager->GetAccessoryDataByID(accessoryID);
    Engine::SceneObject* accessory = _accessoriesManager->GetAccessory(accessoryID);
    if (!data || !accessory) {
        Engine::Log::Warning("No accessory " + accessoryID + " to put on");
        if (accessory) Engine::SceneObject::Destroy(accessory);
        return;
    }
    for (const AttachmentData& attachment : data->Attachments) {
        // The first attachment that lists the model decides: if its bone is missing, later ones
        // are not tried and the accessory is destroyed below. With entries for LoveBird and then
        // PerchingBird, a PerchingBird model skips the first and uses the second.
        if (std::find(attachment.Models.begin(), attachment.Models.end(), model) == attachment.Models.end())
            continue;
        Engine::Transform* bone = _boneFinder ? _boneFinder->GetBone(attachment.Bone) : nullptr;
        if (!bone) break;
        accessory->SetParent(&bone->GetSceneObject(), false);
        Engine::Transform& transform = accessory->GetTransform();
        // Offset, rotation and scale are relative to the bone, so they are set after the parent.
        // One number scales all three axes: 0.5 gives (0.5, 0.5, 0.5).
        transform.SetLocalPosition(attachment.Offset);
        transform.SetLocalEulerAngles(attachment.Rotation);
        transform.SetLocalScale({attachment.Scale, attachment.Scale, attachment.Scale});
        return;
    }
    Engine::Log::Warning("No bone of the model " + model + " for the accessory " + accessoryID);
    Engine::SceneObject::Destroy(accessory);
}

std::optional<std::string> SubjectIdentifier::GetSubjectID() const {
    Engine::SceneObject* child = _activeChild.Get();
    // A child without a BirdEntity counts as no subject, the same as an empty handle.
    if (!child || !child->GetComponent<BirdEntity>()) return std::nullopt;
    return child->GetName();
}

} // namespace Quillmere::ModelCapture
