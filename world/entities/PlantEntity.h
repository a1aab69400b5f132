#pragma once
// A seed planted in a plant bed: it yields its harvest item five times in all, one charge each time the
// seed's harvest period runs out; a tap collects the waiting charges, the wait can be paid off with hurry
// currency, and after the fifth charge is collected the plant shrinks away and frees its bed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "core/data/ShopItemData.h"
#include "core/data/WorldObjectInstances.h"
#include "engine/base/Event.h"
#include "engine/di/Optional.h"
#include "engine/di/PlaceholderFactory.h"
#include "world/entities/BaseEntity.h"
#include "world/entities/IHurryable.h"
#include "world/entities/IInteractable.h"

namespace Quillmere {

class AnalyticsManager;
class AttentionMarkerManager;
class AudioManager;
class DataManager;
class PlayerManager;
class TreeSlotEntity;
class WorldManager;

class PlantEntity : public BaseEntity, public IInteractable, public IHurryable {
public:
    // Builds the plant from its template for a seed just planted (its record goes into the world) or for
    // a saved record (the registry keeps the record). A saved plant whose five harvests are all collected
    // is not brought back: none is returned.
    class Factory : public Engine::PlaceholderFactory<PlantEntity> {
    public:
        void Initialize(WorldManager& worldManager, AnalyticsManager& analyticsManager);
        PlantEntity* Create(const std::string& seedID, TreeSlotEntity& treeSlot);
        PlantEntity* Deserialise(std::shared_ptr<PlantInstance> plantInstance, TreeSlotEntity& treeSlot);

    private:
        WorldManager* _worldManager = nullptr;
        AnalyticsManager* _analyticsManager = nullptr;
    };

    static constexpr std::int32_t NUM_DECOR_HARVESTS = 5;
    static constexpr const char* MeshesPath = "Meshes"; // one model child per seed id
    static constexpr float ScaleSeconds = 1.0f;

    // Injected; the plant waits out its period from here on.
    static auto InjectedMethod() { return &PlantEntity::Initalize; }
    void Initalize(DataManager& dataManager, PlayerManager& playerManager,
                   AttentionMarkerManager& attentionMarkerManager, AnalyticsManager& analyticsManager,
                   Engine::Optional<AudioManager> audioManager);

    std::string InstanceID() const override { return Instance ? Instance->InstanceID : ""; }
    std::string DataID() const override { return Instance ? Instance->DataID : ""; }

    // Puts the plant in its bed: seed definition, model, marker, occupancy, counter and scale-in. A record
    // with all five harvests collected destroys the plant at once, leaving the bed as it is.
    void ConfigureCommonPlantElements(TreeSlotEntity& treeSlot);

    // Charges, all read from the record so that they survive saving.
    std::int32_t ChargesRemaining() const; // not yet accrued
    std::int32_t ChargesReady() const { return Instance->NumHarvestsWaiting; }
    std::int64_t SpentCooldown() const;
    std::int64_t CooldownRemaining() const;
    bool IsFinished() const { return Instance->NumHarvestsCompleted >= NUM_DECOR_HARVESTS; }
    bool InTransition() const { return inTransition; }

    // Consumed (true) always; raises OnInteract unless the plant is scaling in or out.
    bool Interact() override;
    // Pays the waiting charges, with the bonus items on the last one, and shrinks the plant away once all
    // five are collected. False with nothing waiting, and false with a warning, changing nothing, when the
    // seed names no harvest item.
    bool Harvest();

    // Priced on the running period plus every charge still to accrue (the running one counts in both).
    QuantityTuple HurryCost() const override;
    bool CanBeHurried() const override { return ChargesRemaining() > 0; }
    // Every remaining charge accrues at the counter's next step, when the player can pay.
    void Hurry() override;

    // Frees the bed, tells the listeners and destroys the object.
    void Destroy() override;

    Engine::Event<PlantEntity&> OnInteract;
    Engine::Event<PlantEntity&> OnBeginCooldown;
    Engine::Event<PlantEntity&> OnEndCooldown;
    Engine::Event<PlantEntity&, const std::vector<QuantityTuple>&> OnHarvest;
    Engine::Event<PlantEntity&> OnChargeAccumulated;

    TreeSlotEntity* TreeSlot = nullptr;
    SeedData Data;
    std::shared_ptr<PlantInstance> Instance;
    bool OnCooldown = false; // the counter waits out the period; false after a hurry and once it stops

protected:
    void Awake() override;
    // A plant configured while its bed is hidden, or hidden and shown again, picks up its counter and
    // its scale where the engine stopped them.
    void OnEnable() override;

private:
    enum class Scaling { None, In, Out };

    Engine::Routine HarvestCounter();
    Engine::Routine ScaleIn();
    Engine::Routine ScaleOut();
    void StartScaling(Scaling scaling);
    void ResumeRoutines();
    void ShowHarvestMarker();
    void PlaySound(const char* location) const;

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AttentionMarkerManager* _attentionMarkerManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    AudioManager* _audioManager = nullptr;

    std::vector<QuantityTuple> _consumedItems; // the last harvest's bonus, drawn once at configuration
    bool inTransition = false;
    bool _configured = false;
    bool _counterEnded = false;
    bool _startingCounter = false;
    Scaling _scaling = Scaling::None;
    Engine::RoutineId _counterRoutine;
    Engine::RoutineId _scaleRoutine;
    Engine::SceneObject* _meshes = nullptr; // own child
};

} // namespace Quillmere
