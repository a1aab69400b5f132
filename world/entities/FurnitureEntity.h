#pragma once
// A nest or bird house in a tree slot, and the base of the amenities: guests on its attach points, their
// luggage, the charges a check-in spends, and the marker and cleaning sign of an empty nest.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/ShopItemData.h"
#include "core/data/WorldObjectInstances.h"
#include "engine/base/Handle.h"
#include "engine/di/Optional.h"
#include "engine/di/PlaceholderFactory.h"
#include "world/entities/BaseEntity.h"
#include "world/entities/IInteractable.h"

namespace Quillmere {

class AttentionMarkerManager;
class AudioManager;
class DataManager;
class NonARFocusObject;
class PlayerManager;
class RadialMenuManager;
class TreeSlotEntity;
class WorldManager;

class FurnitureEntity : public BaseEntity, public IInteractable {
public:
    // Builds the entity from its template around a fresh record, or a saved one, in the slot.
    class Factory : public Engine::PlaceholderFactory<FurnitureEntity> {
    public:
        FurnitureEntity* Create(const std::string& furnitureID, TreeSlotEntity& slot);
        FurnitureEntity* Deserialise(std::shared_ptr<FurnitureInstance> instance, TreeSlotEntity& slot);
    };

    // Child paths under the active model child (named by the furniture id).
    static constexpr const char* AttachPointsPath = "AttachPoints";
    static constexpr const char* AnimatorPath = "Animator";
    static constexpr const char* LuggagePath = "Luggage";
    static constexpr const char* CleaningSignPath = "Cleaning Sign";

    Engine::Event<FurnitureEntity&> OnInteract;
    Engine::Event<FurnitureEntity&> OnChargeSpent;
    Engine::Event<FurnitureEntity&> OnChargesRegained;

    TreeSlotEntity* TreeSlot = nullptr;
    std::shared_ptr<FurnitureInstance> Instance;
    FurnitureData Data;
    bool NeedsCleaning = false;

    // Injected.
    void Initialize(DataManager& dataManager, WorldManager& worldManager,
                    RadialMenuManager& radialMenuManager, AttentionMarkerManager& attentionMarkerManager,
                    PlayerManager& playerManager, Engine::Optional<AudioManager> audioManager);

    std::string InstanceID() const override { return Instance ? Instance->InstanceID : ""; }
    std::string DataID() const override { return Instance ? Instance->DataID : ""; }

    // Builds the entity for its record in the slot: model, attach points, luggage, sign, charges,
    // placement, marker and placement sound.
    virtual void ConfigureSlotInfo(TreeSlotEntity& slot);
    bool Interact() override;

    // Guests, as entities (a guest's record is passed to choose its luggage).
    void AddBird(BaseEntity& bird, const BirdInstance& record);
    void RemoveBird(BaseEntity& bird);
    bool IsEmpty() const { return _birds.empty(); }
    std::size_t BirdCount() const { return _birds.size(); }

    bool IsNest() const { return Data.isNest; }
    std::string TreeSlotID() const { return Instance ? Instance->treeSlotDataID : ""; }

    bool HasCharges() const { return Instance->chargesUsed < Data.nestCharges; }
    void UseCharge();
    // chargesUsed becomes clamp(chargesUsed - charges, 0, nestCharges); the nest shows the check-in
    // marker and hides its sign.
    void GainCharges(int charges);
    void RegainAllCharges() { GainCharges(Data.nestCharges); }
    void RegainCharges() { GainCharges(Data.chargesGainedFromAd); }

    // Tells the listeners first (the record still in the world), then frees the slot, drops the record
    // and destroys the object; an amenity sends its visitors home first. A nest with guests stays
    // (false). `instant` is not used.
    bool Destroy(bool instant);
    void Destroy() override { Destroy(false); }

    Engine::SceneObject* GetFirstAttachPoint() const;
    Engine::SceneObject* GetFirstEmptyAttachPoint() const;
    Engine::SceneObject* GetAvailableAttachPoint() const;
    bool AnyAvailableAttachPoint() const { return GetAvailableAttachPoint() != nullptr; }

    void SelectLuggage(const BirdInstance& birdInstance);
    void ShowLuggage(bool visible);
    Engine::SceneObject* CleaningSign() const { return _cleaningSign; }
    const std::vector<std::string>& ChosenLuggage() const { return _chosenOptions; }

protected:
    void Awake() override;
    // The marker of an empty nest: check-in while charges remain, else cleaning with the sign.
    void ShowEmptyNestMarker();
    void PlaySound(const char* location, bool notOnStart) const;

    DataManager* _dataManager = nullptr;
    WorldManager* _worldManager = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    AttentionMarkerManager* _attentionMarkerManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AudioManager* _audioManager = nullptr;
    NonARFocusObject* _focusObject = nullptr;

    // Children of the entity's own tree.
    std::vector<Engine::SceneObject*> _attachPoints;
    std::vector<Engine::SceneObject*> _luggage;
    Engine::SceneObject* _cleaningSign = nullptr;
    std::vector<Engine::Handle<BaseEntity>> _birds;
    std::vector<std::string> _chosenOptions;
    bool _luggageChosen = false;
};

} // namespace Quillmere
