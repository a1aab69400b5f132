/*
 * Puts accessories on a wearer's rig, takes them off, and copies the worn set to and from the
 * world's record. ApplyAccessory resolves the definition, the attachment for the model, the bone
 * and the object before it changes anything, then clears clashing types through RemoveAccessory.
 * The list of worn pairs is the state the methods share; the saved record holds only ids and is
 * brought up to date by SerializeAccessories alone. Initialize has to come before putting on or
 * saving, which use its managers.
 */
#include "world/birds/Accessorisor.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "world/birds/BoneFinder.h"
#include "world/managers/AccessoriesManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void Accessorisor::Initialize(AccessoriesManager& accessoriesManager, DataManager& dataManager,
                              WorldManager& worldManager) {
    _accessoriesManager = &accessoriesManager;
    _dataManager = &dataManager;
    _worldManager = &worldManager;
}

std::vector<const AccessoryData*> Accessorisor::CurrentAccessories() const {
    std::vector<const AccessoryData*> worn;
    for (const auto& [accessory, object] : _accessories)
        worn.push_back(accessory);
    return worn;
}

Engine::SceneObject* Accessorisor::GetBone(const std::string& name) const {
    // Searched anew on each call, so a rig that is exchanged later is still found.
    BoneFinder* bones = GetSceneObject().GetComponentInChildren<BoneFinder>(true);
    Engine::Transform* bone = bones ? bones->GetBone(name) : nullptr;
    return bone ? &bone->GetSceneObject() : nullptr;
}

void Accessorisor::ApplyAccessory(const std::string& accessoryID, bool /*serialize*/) {
    if (Model.empty())
        throw std::invalid_argument("Model parameter is null or empty - cannot load accessory.");
    const AccessoryData* accessory = _dataManager->GetAccessoryDataByID(accessoryID);
    if (!accessory) {
        Engine::Log::Warning("No accessory definition " + accessoryID + ": nothing put on");
        return;
    }
    // The first attachment that lists the model wins, so if two entries name the same model, the
    // later one has no effect.
    const auto attachment = std::find_if(
        accessory->Attachments.begin(), accessory->Attachments.end(), [&](const AttachmentData& a) {
            return std::find(a.Models.begin(), a.Models.end(), Model) != a.Models.end();
        });
    if (attachment == accessory->Attachments.end()) {
        Engine::Log::Warning("The accessory " + accessoryID + " has no attachment for the model " + Model +
                             ": nothing put on");
        return;
    }
    Engine::SceneObject* bone = GetBone(attachment->Bone);
    if (!bone) {
        Engine::Log::Warning("No bone " + attachment->Bone + " on " + GetSceneObject().GetName() + " for " +
                             accessoryID + ": nothing put on");
        return;
    }
    // Fetched last, when no other lookup can fail, so that no early return leaves an object
    // without a bone.
    Engine::SceneObject* object = _accessoriesManager->GetAccessory(accessoryID);
    if (!object) {
        Engine::Log::Warning("No accessory template " + accessoryID + ": nothing put on");
        return;
    }
    // Collected first: taking one off changes the list being walked.
    std::vector<const AccessoryData*> clashing;
    for (const auto& [worn, wornObject] : _accessories) {
        // The same accessory counts as a clash too: applying one already worn removes the old
        // entry and leaves one, not two.
        if (worn->AccessoryType == accessory->AccessoryType) clashing.push_back(worn);
    }
    for (const AccessoryData* worn : clashing)
        RemoveAccessory(*worn);
    // Parented before it is placed, because the offset, angles and scale below are relative to the
    // bone.
    object->SetParent(bone, false);
    Engine::Transform& transform = object->GetTransform();
    transform.SetLocalPosition(attachment->Offset);
    transform.SetLocalEulerAngles(attachment->Rotation);
    transform.SetLocalScale({attachment->Scale, attachment->Scale, attachment->Scale});
    _accessories.emplace_back(accessory, object);
}

bool Accessorisor::RemoveAccessory(const AccessoryData& accessory) {
    return RemoveAccessory(std::string_view(accessory.id));
}

bool Accessorisor::RemoveAccessory(std::string_view accessoryID) {
    const auto worn = std::find_if(_accessories.begin(), _accessories.end(),
                                   [&](const auto& entry) { return entry.first->id == accessoryID; });
    if (worn == _accessories.end()) return false;
    // Destroyed before the erase, which ends the iterator and drops the list's pointer to the
    // object.
    Engine::SceneObject::Destroy(worn->second);
    _accessories.erase(worn);
    return true;
}

void Accessorisor::SerializeAccessories() {
    if (WearerID.empty())
        throw std::invalid_argument("WearerID parameter is null or empty - cannot save accessories.");
    // The record is kept after the first save, so later saves refill it and add no second one.
    if (!_accessorySetInstance) {
        _accessorySetInstance = std::make_shared<AccessorySetInstance>();
        _worldManager->AddAccessorySetInstance(_accessorySetInstance);
    }
    _accessorySetInstance->WearerID = WearerID;
    // Emptied first; otherwise accessories taken off since the last save would stay and the others
    // would be listed twice.
    _accessorySetInstance->Accessories.clear();
    for (const auto& [accessory, object] : _accessories)
        _accessorySetInstance->Accessories.push_back(accessory->id);
}

void Accessorisor::DeserializeAccessories(std::shared_ptr<AccessorySetInstance> instance) {
    // Kept before the loop, so the next save writes to this record. The instance must not be null.
    _accessorySetInstance = std::move(instance);
    // Walks the record's own list, which is sound only because ApplyAccessory does not save: a
    // save would clear the list during the loop. Worn accessories of other types stay on, and an
    // id that cannot be applied is skipped with a warning.
    for (const std::string& id : _accessorySetInstance->Accessories)
        ApplyAccessory(id, false);
}

} // namespace Quillmere
