#pragma once
// A fixed place on the tree (plant bed, nest place, amenity hook, reception, kitchen): its kind, its
// definition, whether something stands in it, whether it is locked or hidden; the marker that invites
// the player to use it while empty, the menu a tap opens, the payment to unlock it, and a check after
// start that it does not hold two nests.

#include <optional>
#include <string>
#include <vector>

#include "core/data/CatalogueData.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/di/Optional.h"
#include "interaction/camera/NonARFocusObject.h"
#include "ui/effects/AttentionMarkerType.h"
#include "world/entities/IHurryable.h"
#include "world/entities/IInteractable.h"

namespace Quillmere {

class AttentionMarkerManager;
class AudioManager;
class DataManager;
class ErrorHandlerManager;
class FurnitureEntity;
class PlantEntity;
class PlayerManager;
class PrioritizedStartManager;
class RadialMenuManager;
class WorldManager;

class TreeSlotEntity : public NonARFocusObject, public IInteractable, public IStartable {
public:
    static constexpr const char* HookPath = "Hook";
    static constexpr const char* NestPath = "Nest";
    static constexpr const char* NestObjectName = "FurnitureEntity"; // the duplicate check counts these
    static constexpr float DoublesCheckSeconds = 2.0f;
    static constexpr int TutorialStepsBeforeSeedsMarker = 14;
    static constexpr const char* FirstSeed = "_S001";

    Engine::Event<TreeSlotEntity&> OnTapped;
    Engine::Event<TreeSlotEntity&> OnPaidToUnlock;

    // Set in the scene.
    TreeSlotType Type = TreeSlotType::Plant;
    std::string TreeSlotID; // orders the slots for pairing with their definitions
    float HookDepth = 0.0f;

    // Injected: registers for the ordered start at priority 0.
    void Initialize(WorldManager& worldManager, DataManager& dataManager, PlayerManager& playerManager,
                    RadialMenuManager& radialMenuManager, AttentionMarkerManager& attentionMarkerManager,
                    PrioritizedStartManager& startManager,
                    Engine::Optional<ErrorHandlerManager> errorHandlerManager,
                    Engine::Optional<AudioManager> audioManager);

    // The definition, none until set (and for the reception). A second SetData throws
    // std::logic_error "TreeSlotData has already been set. Old data id: {0}, new data id: {1}".
    const TreeSlotData* Data() const { return _data ? &*_data : nullptr; }
    void SetData(const TreeSlotData& data);

    bool IsOccupied() const { return _isOccupied; }
    bool IsLocked() const { return _isLocked; }
    bool IsHidden() const { return _isHidden; }

    void Show();
    void Hide();
    void Lock();
    void Unlock();
    // Takes the unlock price first: when the player cannot pay, warns and stays locked, raising nothing,
    // and answers false. A price without an id or below 1 is free.
    bool PayToUnlock();
    void SetIsOccupied(bool isOccupied);

    FurnitureEntity* GetFurniture() const; // when occupied and not a plant slot
    PlantEntity* GetPlant() const;         // when occupied and a plant slot
    bool IsUnoccupied() const;
    // The first / every guest, plant or other wait to pay off among the slot's descendants.
    IHurryable* GetHurryableOccupant() const;
    std::vector<IHurryable*> GetHurryableOccupants() const;
    bool ShowPlantSeedsAttentionMarker() const;

    bool Interact() override;
    Engine::Routine DoPrioritizedStart() override;
    void OnCreated() override;
    bool ShouldFocus() const override { return false; }

protected:
    void Start() override;
    void OnDestroy() override { _beingDestroyed = true; }

private:
    Engine::Routine CheckForDoubles();
    // The marker an empty slot of this kind shows now, none for the reception and the kitchen.
    std::optional<AttentionMarkerType> EmptySlotMarker() const;
    // Puts it up unless that very marker is already up.
    void ShowEmptySlotMarker();
    void PlaySound(const char* location) const;

    WorldManager* _worldManager = nullptr;
    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    AttentionMarkerManager* _attentionMarkerManager = nullptr;
    ErrorHandlerManager* _errorHandlerManager = nullptr;
    AudioManager* _audioManager = nullptr;

    std::optional<TreeSlotData> _data;
    bool _isOccupied = false;
    bool _isLocked = false;
    bool _isHidden = false;
    bool _beingDestroyed = false;
    Engine::SceneObject* _hook = nullptr; // children, owned by the slot
    Engine::SceneObject* _nest = nullptr;
};

} // namespace Quillmere
