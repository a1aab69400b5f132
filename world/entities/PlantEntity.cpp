/*
 * Carries a plant from seed to removal. Both factory paths lead to ConfigureCommonPlantElements,
 * which needs the injected managers and a record, and which starts the routines. The record holds
 * the progress: HarvestCounter turns remaining charges into waiting ones, Harvest turns waiting
 * ones into completed ones, and the last harvest starts ScaleOut, which ends in Destroy.
 * ResumeRoutines is the single place that starts the routines, so a plant that was disabled can go
 * on from its record and its scaling state.
 */
#include "world/entities/PlantEntity.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/TimeManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "interaction/camera/NonARFocusObject.h"
#include "shared/extensions/Easing.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void PlantEntity::Factory::Initialize(WorldManager& worldManager, AnalyticsManager& analyticsManager) {
    _worldManager = &worldManager;
    _analyticsManager = &analyticsManager;
}

// The record gets its seed id before the plant is configured, because the seed definition, bonus
// items and model are all looked up by that id.
PlantEntity* PlantEntity::Factory::Create(const std::string& seedID, TreeSlotEntity& treeSlot) {
    PlantEntity* plant = Build();
    plant->Instance = std::make_shared<PlantInstance>();
    plant->Instance->DataID = seedID;
    plant->Instance->TreeSlotID = treeSlot.Data() ? treeSlot.Data()->id : "";
    _worldManager->AddPlantInstance(plant->Instance);
    _analyticsManager->SendPlantAPlantEvent(seedID);
    plant->ConfigureCommonPlantElements(treeSlot);
    return plant;
}

// Takes over the saved record as it is, without adding it to the world or sending the planting
// event again. For a finished record, configuring has already destroyed the plant by the time null
// is returned.
PlantEntity* PlantEntity::Factory::Deserialise(std::shared_ptr<PlantInstance> plantInstance,
                                               TreeSlotEntity& treeSlot) {
    PlantEntity* plant = Build();
    plant->Instance = std::move(plantInstance);
    plant->ConfigureCommonPlantElements(treeSlot);
    return plant->IsFinished() ? nullptr : plant;
}

void PlantEntity::Initalize(DataManager& dataManager, PlayerManager& playerManager,
                            AttentionMarkerManager& attentionMarkerManager,
                            AnalyticsManager& analyticsManager, Engine::Optional<AudioManager> audioManager) {
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _attentionMarkerManager = &attentionMarkerManager;
    _analyticsManager = &analyticsManager;
    _audioManager = audioManager.Get();
    OnCooldown = true;
}

void PlantEntity::Awake() {
    if (auto* focus = GetComponent<NonARFocusObject>()) focus->ShouldFocusFunc = [] { return false; };
    _meshes = GetSceneObject().FindChild(MeshesPath);
}

void PlantEntity::OnEnable() {
    ResumeRoutines();
}

void PlantEntity::ConfigureCommonPlantElements(TreeSlotEntity& treeSlot) {
    const std::string seedID = DataID();
    // An unknown seed leaves Data at its defaults, and configuring continues.
    if (const SeedData* seed = _dataManager->GetSeedDataByID(seedID)) Data = *seed;
    TreeSlot = &treeSlot;
    if (IsFinished()) {
        // Never brought back, and never in the bed: the bed keeps its state.
        BaseEntity::Destroy();
        return;
    }
    GetSceneObject().SetParent(&treeSlot.GetSceneObject(), false);
    _consumedItems = _dataManager->GenerateOnConsumedItemsForSeedID(seedID);
    Engine::SceneObject* model = _meshes ? _meshes->FindChild(seedID) : nullptr;
    if (model) {
        model->SetActive(true);
    } else {
        Engine::Log::Warning("The plant has no model for the seed " + seedID);
    }
    // The counter shows the marker just when a new charge arrives, so charges saved as waiting
    // need it here.
    if (Instance->NumHarvestsWaiting > 0) ShowHarvestMarker();
    treeSlot.SetIsOccupied(true);
    // Set once the bed, record and seed data are in place, and before StartScaling, because
    // ResumeRoutines starts nothing until then.
    _configured = true;
    // ScaleIn waits a frame before it first sets the scale; without this line the plant would show
    // at full size until then.
    GetTransform().SetLocalScale(Engine::Vec3::Zero());
    StartScaling(Scaling::In); // also starts the counter
}

// Completed and waiting charges both count as used: with 2 collected and 1 waiting, 5 - 2 - 1
// leaves 2. Collecting moves charges between those two counts and doesn't change the result.
std::int32_t PlantEntity::ChargesRemaining() const {
    return NUM_DECOR_HARVESTS - Instance->NumHarvestsCompleted - Instance->NumHarvestsWaiting;
}

std::int64_t PlantEntity::SpentCooldown() const {
    // A time of zero or less means the first period hasn't started, so nothing has been spent.
    if (Instance->LastHarvestTime <= 0) return 0;
    return TimeManager::SecondsSince(Instance->LastHarvestTime);
}

// With a period of 60 seconds, 45 spent leave 15, and 100 spent leave 0 instead of a negative
// wait.
std::int64_t PlantEntity::CooldownRemaining() const {
    return std::max(static_cast<std::int64_t>(Data.timeHarvests) - SpentCooldown(), std::int64_t{0});
}

bool PlantEntity::Interact() {
    if (!inTransition) OnInteract.Raise(*this);
    return true;
}

// Collects all waiting charges at once. With 3 completed, 2 waiting and an item quantity of 4, it
// pays 8, adds the bonus because no charge remains, and brings the completed count to 5.
bool PlantEntity::Harvest() {
    const std::int32_t waiting = Instance->NumHarvestsWaiting;
    if (waiting == 0) {
        PlaySound("SFX/Seed_Harvest");
        return false;
    }
    if (Data.perHarvest.empty()) {
        Engine::Log::Warning("The seed " + DataID() + " names no harvest item: the " +
                             std::to_string(waiting) + " waiting harvest(s) of the plant " + InstanceID() +
                             " stay");
        return false;
    }
    const bool last = ChargesRemaining() <= 0;
    const QuantityTuple& item = Data.perHarvest.front();
    // Just the first entry of perHarvest is paid.
    std::vector<QuantityTuple> paid{{item.id, item.quant * waiting}};
    if (last) paid.insert(paid.end(), _consumedItems.begin(), _consumedItems.end());
    for (const QuantityTuple& tuple : paid)
        _playerManager->AddItem(tuple);
    // The record is updated before OnHarvest, so listeners that read the plant see the new counts.
    // With the waiting count at zero, a further call pays nothing.
    Instance->NumHarvestsCompleted += waiting;
    Instance->NumHarvestsWaiting = 0;
    OnHarvest.Raise(*this, paid);
    _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
    _analyticsManager->SendHarvestPlantEvent(DataID());
    if (last) StartScaling(Scaling::Out);
    PlaySound("SFX/Seed_Harvest");
    return true;
}

// With a period of 100 seconds, 40 of them spent and 2 charges remaining, the price covers 60 +
// 200 = 260 seconds.
QuantityTuple PlantEntity::HurryCost() const {
    const auto charges =
        static_cast<std::int64_t>(Data.timeHarvests * static_cast<float>(ChargesRemaining()));
    return GameConstants::GetHurryCostForSecondsRemaining(CooldownRemaining() + charges);
}

void PlantEntity::Hurry() {
    PlaySound("SFX/Hurry_Timer");
    // The cost is worked out once, so the amount checked is the amount removed even if the timer
    // moves on between calls.
    const QuantityTuple cost = HurryCost();
    if (!_playerManager->HasRequiredItem(cost)) return;
    _playerManager->RemoveItem(cost);
    // The flag is all the counter needs: at its next step it stops waiting, and with 3 charges
    // remaining it adds all 3 in that step.
    OnCooldown = false;
    _analyticsManager->SendHurryEvent(DataID(), _playerManager->GetItemQuant(cost.id));
}

void PlantEntity::Destroy() {
    if (TreeSlot) TreeSlot->SetIsOccupied(false);
    BaseEntity::Destroy();
}

// Works from the record alone, so it can be started afresh after the object was disabled. Such a
// restart raises OnBeginCooldown again if charges remain; with none remaining it goes straight to
// OnEndCooldown.
Engine::Routine PlantEntity::HarvestCounter() {
    // A saved time is kept, so time spent away counts towards the current period.
    if (Instance->LastHarvestTime <= 0) Instance->LastHarvestTime = TimeManager::GetCurrentTimeStamp();
    if (ChargesRemaining() > 0) {
        OnBeginCooldown.Raise(*this);
        // Each charge restarts the period at its own time: a long absence yields one charge.
        while (ChargesRemaining() > 0) {
            // The wait ends when the period runs out or when Hurry clears OnCooldown.
            if (CooldownRemaining() > 0 && OnCooldown) {
                co_await Engine::NextFrame{};
                continue;
            }
            Instance->NumHarvestsWaiting += 1;
            Instance->LastHarvestTime = TimeManager::GetCurrentTimeStamp();
            OnChargeAccumulated.Raise(*this);
            ShowHarvestMarker();
        }
    }
    // Set before OnEndCooldown, so a listener that leads back to ResumeRoutines doesn't start the
    // counter again.
    _counterEnded = true;
    OnCooldown = false;
    OnEndCooldown.Raise(*this);
}

Engine::Routine PlantEntity::ScaleIn() {
    for (float elapsed = 0.0f;;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        // Leaving before the scale is set keeps the eased fraction below 1; the exact full size is
        // set after the loop, however long the last frame was.
        if (elapsed >= ScaleSeconds) break;
        GetTransform().SetLocalScale(Engine::Vec3::One() * Easing::Quartic::InOut(elapsed / ScaleSeconds));
    }
    GetTransform().SetLocalScale(Engine::Vec3::One());
    inTransition = false;
    _scaling = Scaling::None;
}

// Mirrors ScaleIn by running the fraction backwards: a quarter of the way through, the curve is
// read at 0.75. Destroy comes last, once the plant has shrunk to nothing.
Engine::Routine PlantEntity::ScaleOut() {
    GetTransform().SetLocalScale(Engine::Vec3::One());
    for (float elapsed = 0.0f;;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        if (elapsed >= ScaleSeconds) break;
        GetTransform().SetLocalScale(Engine::Vec3::One() *
                                     Easing::Quartic::InOut(1.0f - elapsed / ScaleSeconds));
    }
    GetTransform().SetLocalScale(Engine::Vec3::Zero());
    inTransition = false;
    _scaling = Scaling::None;
    Destroy();
}

// Replaces a scaling already under way, so a last harvest during scale-in turns it into a
// scale-out. On a disabled plant the choice is kept in _scaling and starts with the next OnEnable.
void PlantEntity::StartScaling(Scaling scaling) {
    StopRoutine(_scaleRoutine);
    _scaleRoutine = {};
    _scaling = scaling;
    inTransition = true;
    ResumeRoutines();
}

void PlantEntity::ResumeRoutines() {
    if (!_configured || !IsActiveAndEnabled()) return;
    // The counter's first step may run handlers that come back here before its id is known.
    if (!_counterEnded && !_startingCounter && !IsRunning(_counterRoutine)) {
        _startingCounter = true;
        _counterRoutine = StartRoutine(HarvestCounter());
        _startingCounter = false;
    }
    // A scaling cut short by disabling starts over from its beginning, since the elapsed time
    // lives inside the routine.
    if (_scaling != Scaling::None && !IsRunning(_scaleRoutine))
        _scaleRoutine = StartRoutine(_scaling == Scaling::In ? ScaleIn() : ScaleOut());
}

void PlantEntity::ShowHarvestMarker() {
    // An existing harvest marker is left alone, so several charges in a row don't rebuild it; a
    // marker of another type is replaced.
    if (_attentionMarkerManager->GetAttentionMarker(GetSceneObject()) == AttentionMarkerType::Harvest) return;
    _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
    _attentionMarkerManager->CreateAttentionMarker(GetSceneObject(), AttentionMarkerType::Harvest);
}

void PlantEntity::PlaySound(const char* location) const {
    if (_audioManager) _audioManager->PlayAudioClipOneShot(location, AudioGlobalClipTypes::SFX);
}

} // namespace Quillmere
