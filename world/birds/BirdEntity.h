#pragma once
// A guest booked into a nest for a stay of a few steps, each followed by a cooldown: the step and
// cooldown bookkeeping, serving, skipping and hurrying a step, the amenity visit and the check-out pay.
// Every change of the stay is written to its saved record at once.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/BirdData.h"
#include "core/data/QuantityTuple.h"
#include "core/data/ShopItemData.h"
#include "core/data/WorldObjectInstances.h"
#include "engine/base/Event.h"
#include "engine/base/Quaternion.h"
#include "engine/di/Optional.h"
#include "engine/di/PlaceholderFactory.h"
#include "world/entities/BaseEntity.h"
#include "world/entities/IHurryable.h"
#include "world/entities/IInteractable.h"

namespace Quillmere {

class AnalyticsManager;
class AssetManager;
class AudioManager;
class BirdAI;
class DataManager;
class FurnitureEntity;
class FurnitureEntityManager;
class ItemPoolManager;
class PlayerManager;
class TreeSlotManager;

class BirdEntity : public BaseEntity, public IInteractable, public IHurryable {
public:
    // Builds a species from its template for a check-in in a nest, or for a saved record (none when the
    // record cannot be seated: the object is destroyed again).
    template <class Species> class SpeciesFactory : public Engine::PlaceholderFactory<Species> {
    public:
        Species* Create(std::shared_ptr<BirdInstance> birdInstance, FurnitureEntity& nest) {
            Species* bird = this->Build();
            bird->Construct(std::move(birdInstance), nest);
            return bird;
        }
        Species* Deserialise(std::shared_ptr<BirdInstance> birdInstance) {
            Species* bird = this->Build();
            if (bird->DeserialiseBird(std::move(birdInstance))) return bird;
            bird->DestroySceneObject();
            return nullptr;
        }
    };

    static constexpr std::array<PersonalityType, 4> APPLICABLE_PERSONALITY_TYPES = {
        PersonalityType::Cute, PersonalityType::Fancy, PersonalityType::Normal, PersonalityType::Quirky};

    // The flights of the bird's BirdAI, relayed.
    Engine::Event<BirdEntity&> OnBeginFlight;
    Engine::Event<BirdEntity&> OnFlownIn;
    Engine::Event<BirdEntity&> OnFlownOut;
    Engine::Event<BirdEntity&> OnFlownToFurniture;
    Engine::Event<BirdEntity&, bool> OnCheckIn;
    Engine::Event<BirdEntity&> OnSleep;
    Engine::Event<BirdEntity&> OnWake;
    Engine::Event<BirdEntity&, bool> OnFeedResult;
    Engine::Event<BirdEntity&, FurnitureEntity&> OnLeavingAmenity;
    Engine::Event<BirdEntity&, bool> OnAmenityResult;
    Engine::Event<BirdEntity&> OnCheckOut;
    Engine::Event<BirdEntity&> OnInteract;
    Engine::Event<BirdEntity&> OnBeginCooldown;
    Engine::Event<BirdEntity&> OnEndCooldown;
    Engine::Event<BirdEntity&, const std::vector<QuantityTuple>&> OnHarvest;
    Engine::Event<BirdEntity&> OnHurried;

    BirdData Data;
    std::shared_ptr<BirdInstance> Instance;
    Engine::Transform* AnimatorTransform = nullptr; // the animated model, the child "Animator"

    void Initialize(DataManager& dataManager, PlayerManager& playerManager, ItemPoolManager& itemPoolManager,
                    FurnitureEntityManager& furnitureManager, TreeSlotManager& treeSlotManager,
                    AnalyticsManager& analyticsManager, Engine::Optional<AudioManager> audioManager = {},
                    Engine::Optional<AssetManager> assetManager = {});

    std::string InstanceID() const override { return Instance ? Instance->InstanceID : ""; }
    std::string DataID() const override { return Instance ? Instance->DataID : ""; }

    // Check-in in the nest: the first step is settled here, so the pending step is 1 afterwards.
    // Throws before anything changes when the record's species is unknown.
    virtual void Construct(std::shared_ptr<BirdInstance> birdInstance, FurnitureEntity& nest);

    // Back in its nest from the save: a visit to an amenity that is gone is cleared, a step outside the
    // stay clamped into it. False, with a warning and nothing changed, without species, slot or nest.
    bool DeserialiseBird(std::shared_ptr<BirdInstance> birdInstance);

    // Leaves the furniture it sits on, then the world.
    void Destroy() override;

    std::int32_t HappinessStep() const { return Instance->HappinessStep; }
    bool IsOnCooldown() const { return Instance->IsOnCooldown; }
    std::int64_t SpentCooldown() const;
    std::int64_t CooldownRemaining() const;
    std::size_t StepCount() const { return Data.happinessItems.size(); }
    // Empty when the step lies outside the stay.
    QuantityTuple CurrentHappinessItems() const;
    bool DoesHappinessStepInvolveItems(std::int32_t step) const;
    // The activity of `step` (-1: the pending one); none outside the stay.
    std::optional<BirdActivity> GetActivity(std::int32_t step = -1) const;
    // After a sleep step, on cooldown (sleeping) or waiting (woke).
    bool IsSleeping() const { return AfterSleep() && IsOnCooldown(); }
    bool IsWoke() const { return AfterSleep() && !IsOnCooldown(); }
    float VIPRewardBonus() const { return Instance->IsVIP() ? 2.0f : 1.0f; }
    bool IsInPreferableNest(const FurnitureData& nest) const;
    bool IsLeaving() const { return _leaving; }
    bool InFlight() const;

    void RandomisePersonaility();
    void NotifyActivity(std::int32_t step);

    bool Interact() override;
    bool HasHappinessItem(const QuantityTuple& item) const;
    // Serves the pending step with its item; false (nothing changed) without it.
    bool DoCurrentHappinessTask();
    // Carries the pending step out (true) or gives it up (false).
    void SkipCurrentHappinessTask(bool isSkipStep);
    std::vector<QuantityTuple> GenerateHappinessRewards(const std::vector<QuantityTuple>& rewardPool,
                                                        float multiplier) const;

    QuantityTuple HurryCost() const override;
    bool CanBeHurried() const override { return CooldownRemaining() > 0; }
    void Hurry() override;

    void SendBirdToFurniture(FurnitureEntity& amenity);
    // Back from the visited amenity, facing as it sat down at check-in; with the amenity gone the visit
    // is simply cleared.
    void ReturnToNest();

    // Appearance: the accessories, the species' size (a size of 0 or less keeps the template's) and its
    // skin material, which arrives later from the materials bundle; the facing ReturnToNest restores.
    void ConfigureCommonElements();
    // Another skin from the materials bundle on the same mesh; a name the bundle lacks changes nothing.
    void SwitchSkin(const std::string& skinName);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Attention { Starting, Cooldown, Waiting, Stopped };

    bool AfterSleep() const;
    // The VIP's accessories, then the species' own, on the bird's Accessorisor (none: nothing worn).
    void AddAccessoriesFromData();
    FurnitureEntity* Nest() const;
    void EndCurrentHappinessStep();
    void DistributeHappinessRewards();
    void EndCooldown();
    void PlaySound(const char* location) const;

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    ItemPoolManager* _itemPoolManager = nullptr;
    FurnitureEntityManager* _furnitureManager = nullptr;
    TreeSlotManager* _treeSlotManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    AudioManager* _audioManager = nullptr;
    AssetManager* _assetManager = nullptr;
    BirdAI* _ai = nullptr;
    Engine::Quaternion _startRotation;
    Attention _attention = Attention::Starting;
    bool _leaving = false;
};

} // namespace Quillmere
