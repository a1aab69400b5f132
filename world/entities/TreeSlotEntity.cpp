/*
 * Keeps one slot's lock and occupancy flags in step with its marker, hook and radial menu.
 * OnCreated sets the starting state, DoPrioritizedStart later refreshes the marker, and Start
 * launches the delayed duplicate check. A tap enters through Interact, which picks a menu from the
 * flags and Type; PayToUnlock takes the price and hands over to Unlock. Initialize has to run
 * before a tap, a payment or a marker change, since the menu, player and marker managers are used
 * without a null test.
 */
#include "world/entities/TreeSlotEntity.h"

#include <stdexcept>
#include <vector>

#include "core/services/AudioManager.h"
#include "core/services/ErrorHandlerManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void TreeSlotEntity::Initialize(WorldManager& worldManager, DataManager& dataManager,
                                PlayerManager& playerManager, RadialMenuManager& radialMenuManager,
                                AttentionMarkerManager& attentionMarkerManager,
                                PrioritizedStartManager& startManager,
                                Engine::Optional<ErrorHandlerManager> errorHandlerManager,
                                Engine::Optional<AudioManager> audioManager) {
    _worldManager = &worldManager;
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _radialMenuManager = &radialMenuManager;
    _attentionMarkerManager = &attentionMarkerManager;
    // Either of these two may be absent, so PlaySound and CheckForDoubles test for null before
    // using them.
    _errorHandlerManager = errorHandlerManager.Get();
    _audioManager = audioManager.Get();
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

void TreeSlotEntity::OnCreated() {
    NonARFocusObject::OnCreated();
    Engine::SceneObject& object = GetSceneObject();
    // The reception skips this block, so it starts unlocked and without hook or nest pointers.
    // Every other kind starts locked until Unlock runs.
    if (Type != TreeSlotType::Reception) {
        _hook = object.FindChild(HookPath);
        _nest = object.FindChild(NestPath);
        if (_hook) _hook->SetActive(false);
        if (_nest) _nest->SetActive(false);
        _isLocked = true;
        // The facing angle is the slot's own yaw plus 20 degrees: a yaw of 90 gives 110.
        SetFaceAngle(GetTransform().GetEulerAngles().y + 20.0f);
    }
    _isOccupied = false;
    // Focus looks for an actual occupant among the descendants instead of reading _isOccupied, so
    // it does not depend on SetIsOccupied having been called.
    CanAbsorbFocusFunc = [this] { return IsUnoccupied(); };
}

void TreeSlotEntity::SetData(const TreeSlotData& data) {
    if (_data) {
        throw std::logic_error("TreeSlotData has already been set. Old data id: " + _data->id +
                               ", new data id: " + data.id);
    }
    _data = data;
}

void TreeSlotEntity::Show() {
    GetSceneObject().SetActive(true);
    _isHidden = false;
}

void TreeSlotEntity::Hide() {
    GetSceneObject().SetActive(false);
    _isHidden = true;
}

void TreeSlotEntity::Lock() {
    // A locked slot is still switched on, because Interact offers the unlock menu on it.
    GetSceneObject().SetActive(true);
    _isLocked = true;
}

void TreeSlotEntity::Unlock() {
    GetSceneObject().SetActive(true);
    _isLocked = false;
    // With an occupant in place, neither the hook nor the inviting marker is wanted.
    if (_isOccupied) return;
    if (Type == TreeSlotType::Amenity && _hook) _hook->SetActive(true);
    ShowEmptySlotMarker();
}

bool TreeSlotEntity::PayToUnlock() {
    const QuantityTuple cost = _data ? _data->UnlockCost : QuantityTuple{};
    // The order of these tests matters: RemoveItem does the taking, so it runs only for a real
    // price. A quant of 0, or the empty tuple used when no definition is set, goes straight on to
    // Unlock.
    if (!cost.IsEmpty() && cost.quant > 0 && !_playerManager->RemoveItem(cost)) {
        Engine::Log::Warning("Cannot pay " + cost.ToString() + " to unlock tree slot " +
                             (_data ? _data->id : ""));
        return false;
    }
    // Unlocking comes before the event, so listeners already find IsLocked false.
    Unlock();
    OnPaidToUnlock.Raise(*this);
    return true;
}

void TreeSlotEntity::SetIsOccupied(bool isOccupied) {
    // During destruction the flag is frozen, and the branch below reads the flag, not the
    // argument. An occupied slot told false while it is being destroyed therefore still takes the
    // first branch and puts up no new marker.
    if (!_beingDestroyed) _isOccupied = isOccupied;
    if (_isOccupied) {
        _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
    } else {
        ShowEmptySlotMarker();
    }
}

FurnitureEntity* TreeSlotEntity::GetFurniture() const {
    if (!_isOccupied || Type == TreeSlotType::Plant) return nullptr;
    return GetSceneObject().GetComponentInChildren<FurnitureEntity>(true);
}

PlantEntity* TreeSlotEntity::GetPlant() const {
    if (!_isOccupied || Type != TreeSlotType::Plant) return nullptr;
    return GetSceneObject().GetComponentInChildren<PlantEntity>(true);
}

IHurryable* TreeSlotEntity::GetHurryableOccupant() const {
    return GetSceneObject().GetComponentInChildren<IHurryable>(true);
}

std::vector<IHurryable*> TreeSlotEntity::GetHurryableOccupants() const {
    return GetSceneObject().GetComponentsInChildren<IHurryable>(true);
}

bool TreeSlotEntity::IsUnoccupied() const {
    const Engine::SceneObject& object = GetSceneObject();
    return object.GetComponentInChildren<FurnitureEntity>(true) == nullptr &&
           object.GetComponentInChildren<PlantEntity>(true) == nullptr;
}

bool TreeSlotEntity::ShowPlantSeedsAttentionMarker() const {
    // The comparison is strict: 15 completed steps show the marker whatever the player owns, while
    // 14 still require at least one FirstSeed.
    if (static_cast<int>(_worldManager->GetPlayerInstance().CompletedTutorialSteps.size()) >
        TutorialStepsBeforeSeedsMarker)
        return true;
    return _playerManager->GetItemQuant(FirstSeed) > 0;
}

std::optional<AttentionMarkerType> TreeSlotEntity::EmptySlotMarker() const {
    switch (Type) {
    case TreeSlotType::Plant:
        if (ShowPlantSeedsAttentionMarker()) return AttentionMarkerType::PlantFood;
        return std::nullopt;
    case TreeSlotType::Furniture:
        return AttentionMarkerType::PlaceNest;
    case TreeSlotType::Amenity:
        return AttentionMarkerType::AmenitySlot;
    default:
        return std::nullopt;
    }
}

void TreeSlotEntity::ShowEmptySlotMarker() {
    const auto type = EmptySlotMarker();
    if (!type || _attentionMarkerManager->GetAttentionMarker(GetSceneObject()) == type) return;
    _attentionMarkerManager->CreateAttentionMarker(GetSceneObject(), *type);
}

void TreeSlotEntity::PlaySound(const char* location) const {
    if (_audioManager) _audioManager->PlayAudioClipOneShot(location, AudioGlobalClipTypes::SFX);
}

bool TreeSlotEntity::Interact() {
    if (_isOccupied) return false;
    // A locked slot returns here, so OnTapped is raised only for slots that are both empty and
    // unlocked.
    if (_isLocked) {
        _radialMenuManager->CreateUnlockRadialMenu(*this);
        return true;
    }
    OnTapped.Raise(*this);
    switch (Type) {
    case TreeSlotType::Plant:
        PlaySound("SFX/Seed_Pile_Select_Ground");
        _radialMenuManager->CreatePlantRadialMenu(*this);
        break;
    case TreeSlotType::Furniture:
        PlaySound("UI/Close_Radial");
        _radialMenuManager->CreateNestRadialMenu(*this, false);
        break;
    case TreeSlotType::Amenity:
        PlaySound("UI/Close_Radial");
        _radialMenuManager->CreateAmenityRadialMenu(*this);
        break;
    case TreeSlotType::Reception:
        PlaySound("UI/Close_Radial");
        _radialMenuManager->CreateReceptionMenu(*this);
        break;
    // A kitchen tap opens no menu, yet it has raised OnTapped and counts as handled.
    case TreeSlotType::Kitchen:
        break;
    }
    return true;
}

Engine::Routine TreeSlotEntity::DoPrioritizedStart() {
    // Passing the flag back leaves it as it was; the call is made for its marker half, which
    // clears or puts up the marker to match. Locked or inactive slots are left alone.
    if (GetSceneObject().IsActiveInHierarchy() && !_isLocked) SetIsOccupied(_isOccupied);
    return {};
}

void TreeSlotEntity::Start() {
    StartRoutine(CheckForDoubles());
}

Engine::Routine TreeSlotEntity::CheckForDoubles() {
    co_await Engine::WaitForSeconds{DoublesCheckSeconds};
    std::vector<FurnitureEntity*> nests;
    Engine::SceneObject& object = GetSceneObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        Engine::SceneObject* child = object.GetChild(i);
        // Only direct children with this exact name count, so a renamed or more deeply nested nest
        // is not seen.
        if (child->GetName() != NestObjectName || child->IsDestroyed()) continue;
        if (auto* nest = child->GetComponent<FurnitureEntity>()) nests.push_back(nest);
    }
    if (nests.size() <= 1) co_return;
    const std::string message = std::to_string(nests.size()) +
                                " nests in nest slot index: " + std::to_string(object.GetSiblingIndex());
    if (_errorHandlerManager)
        _errorHandlerManager->ManualLogError(message, "TreeSlotEntity::CheckForDoubles");
    // At most one nest goes per run, the first empty one. With three nests of which two are empty,
    // one is destroyed and two stay; if none is empty, the doubles are only logged.
    for (FurnitureEntity* nest : nests) {
        if (!nest->IsEmpty()) continue;
        nest->Destroy(false);
        // At least two nests were found and one was destroyed, so another still stands here and
        // the slot must read as occupied.
        SetIsOccupied(true);
        break;
    }
}

} // namespace Quillmere
