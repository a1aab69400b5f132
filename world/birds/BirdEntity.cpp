/*
 * Carries a guest through the steps of its stay, from check-in over sleeping, feeding and
 * amenities to check-out. Construct starts a new stay and DeserialiseBird resumes a saved one;
 * either needs Initialize first and fills the Data and Instance that nearly everything else reads.
 * Serving or skipping a step ends in EndCurrentHappinessStep, which sets the cooldown flag and
 * moves the step on. Update notices that flag, reports the finished step through NotifyActivity
 * and waits out the cooldown. The last step pays the rewards and raises the check-out directly
 * instead.
 */
#include "world/birds/BirdEntity.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/data/ItemIdResolver.h"
#include "core/data/ItemType.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/TimeManager.h"
#include "economy/items/ResourceManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "world/birds/Accessorisor.h"
#include "world/birds/BirdAI.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/TreeSlotManager.h"

namespace Quillmere {

namespace {
// Marks the experience entry in the lists raised with OnHarvest. The player is credited
// separately, through AddExperience.
constexpr const char* ExperienceID = "_XP";
}

void BirdEntity::Initialize(DataManager& dataManager, PlayerManager& playerManager,
                            ItemPoolManager& itemPoolManager, FurnitureEntityManager& furnitureManager,
                            TreeSlotManager& treeSlotManager, AnalyticsManager& analyticsManager,
                            Engine::Optional<AudioManager> audioManager,
                            Engine::Optional<AssetManager> assetManager) {
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _itemPoolManager = &itemPoolManager;
    _furnitureManager = &furnitureManager;
    _treeSlotManager = &treeSlotManager;
    _analyticsManager = &analyticsManager;
    // These last two services may be absent and are then null, so PlaySound and SwitchSkin check
    // for them before use.
    _audioManager = audioManager.Get();
    _assetManager = assetManager.Get();
}

void BirdEntity::Awake() {
    Engine::SceneObject* model = GetSceneObject().FindChild(BirdAI::AnimatorPath);
    AnimatorTransform = model ? &model->GetTransform() : nullptr;
    _ai = GetComponent<BirdAI>();
    // Without a BirdAI no flight event is passed on, and InFlight stays false.
    if (!_ai) return;
    _ai->OnBeginFlight.Subscribe(this, [this](BirdAI&) { OnBeginFlight.Raise(*this); });
    _ai->OnFlownIn.Subscribe(this, [this](BirdAI&) { OnFlownIn.Raise(*this); });
    _ai->OnFlownOut.Subscribe(this, [this](BirdAI&) { OnFlownOut.Raise(*this); });
    _ai->OnFlownToFurniture.Subscribe(this, [this](BirdAI&) { OnFlownToFurniture.Raise(*this); });
}

bool BirdEntity::InFlight() const {
    return _ai && _ai->InFlight();
}

void BirdEntity::Construct(std::shared_ptr<BirdInstance> birdInstance, FurnitureEntity& nest) {
    const BirdData* species = _dataManager->GetBirdDataByID(birdInstance->DataID);
    // Thrown before the instance is taken over, so a failed call leaves Data and Instance as they
    // were.
    if (!species) throw std::invalid_argument("Unknown bird species " + birdInstance->DataID);
    Data = species->Clone();
    Instance = std::move(birdInstance);
    RandomisePersonaility();
    // Both ids are needed later: DeserialiseBird finds the nest by its slot, Nest by its furniture
    // instance.
    Instance->SlotID = nest.TreeSlotID();
    Instance->FurnitureInstanceID = nest.InstanceID();
    const bool preferred = IsInPreferableNest(nest.Data);
    // Check-in is the one step judged by the nest and not by an item. A nest that falls short
    // leaves the step unserved, and NotifyActivity below passes that flag on.
    if (preferred) {
        Instance->HappinessStepsCompleted[0] = true;
        Instance->Happiness += Data.HappinessPerItem();
    }
    // Check-in is over as soon as the bird is built, so the stay begins at step 1 with a full
    // cooldown counted from now.
    Instance->IsOnCooldown = true;
    Instance->HappinessStep = 1;
    Instance->LastHarvestTime = TimeManager::GetCurrentTimeStamp();
    nest.AddBird(*this, *Instance);
    ConfigureCommonElements();
    NotifyActivity(0);
}

bool BirdEntity::DeserialiseBird(std::shared_ptr<BirdInstance> birdInstance) {
    const BirdData* species = _dataManager->GetBirdDataByID(birdInstance->DataID);
    const TreeSlotEntity* slot = _treeSlotManager->GetTreeSlotEntityByID(birdInstance->SlotID);
    FurnitureEntity* nest = slot ? slot->GetFurniture() : nullptr;
    // The caller gets false with Data and Instance untouched, and the bird is added to no nest.
    if (!species || !nest) {
        Engine::Log::Warning("The guest " + birdInstance->InstanceID + " has no species, slot or nest");
        return false;
    }
    Data = species->Clone();
    Instance = std::move(birdInstance);
    const auto last = static_cast<std::int32_t>(StepCount()) - 1;
    // Keeps the step inside the species' list, which may be shorter than when the game was saved:
    // step 7 of 5 steps becomes 4, the last index. The inner max keeps the clamp's bounds in order
    // when the species has no steps at all.
    if (Instance->HappinessStep < 0 || Instance->HappinessStep > last) {
        Engine::Log::Warning("The guest " + InstanceID() + " was saved at step " +
                             std::to_string(Instance->HappinessStep) + " of " + std::to_string(last + 1));
        Instance->HappinessStep = std::clamp(Instance->HappinessStep, 0, std::max(last, 0));
    }
    nest->AddBird(*this, *Instance);
    ConfigureCommonElements();
    // The comparison is strict: after exactly 60 seconds of a 60-second cooldown this is still
    // false, and the first Update ends the cooldown because nothing remains.
    const bool cooldownOver = Data.cooldown < TimeManager::SecondsSince(Instance->LastHarvestTime);
    if (!Instance->FurnitureVisitID.empty()) {
        if (FurnitureEntity* amenity = _furnitureManager->GetFurniture(Instance->FurnitureVisitID)) {
            // The bird is put back at the amenity even when its time is up, so that ReturnToNest
            // can take it through the usual departure, with its event and its removal from the
            // amenity.
            SendBirdToFurniture(*amenity);
            if (cooldownOver) ReturnToNest();
        } else {
            ReturnToNest(); // the amenity went while the game was closed
        }
    }
    if (cooldownOver) {
        Instance->IsOnCooldown = false;
        OnEndCooldown.Raise(*this);
    }
    return true;
}

void BirdEntity::Destroy() {
    // A visitor is listed by its nest too, which would otherwise keep it as a guest.
    FurnitureEntity* seat = GetSceneObject().GetComponentInParent<FurnitureEntity>();
    if (seat) seat->RemoveBird(*this);
    // Instance is null on a bird that was never built, and Nest reads it. The comparison with the
    // seat avoids a second removal when the bird sits in its own nest.
    if (FurnitureEntity* nest = Instance ? Nest() : nullptr; nest && nest != seat) nest->RemoveBird(*this);
    BaseEntity::Destroy();
}

std::int64_t BirdEntity::SpentCooldown() const {
    // A time of zero or less means that no cooldown start was recorded, so the whole cooldown
    // still lies ahead.
    if (Instance->LastHarvestTime <= 0) return 0;
    return TimeManager::SecondsSince(Instance->LastHarvestTime);
}

std::int64_t BirdEntity::CooldownRemaining() const {
    if (!IsOnCooldown()) return 0;
    // Held at zero once the time is up: of a 300-second cooldown, 120 spent leave 180, and 400
    // spent leave 0.
    return std::max<std::int64_t>(Data.cooldown - SpentCooldown(), 0);
}

QuantityTuple BirdEntity::CurrentHappinessItems() const {
    const std::int32_t step = HappinessStep();
    if (step < 0 || static_cast<std::size_t>(step) >= Data.happinessItems.size()) return {};
    return Data.happinessItems[static_cast<std::size_t>(step)];
}

bool BirdEntity::DoesHappinessStepInvolveItems(std::int32_t step) const {
    if (step < 0 || static_cast<std::size_t>(step) >= Data.happinessItems.size()) return false;
    return !Data.happinessItems[static_cast<std::size_t>(step)].IsEmpty();
}

std::optional<BirdActivity> BirdEntity::GetActivity(std::int32_t step) const {
    // A step of -1 stands for the current one; other values outside the list give none and a
    // warning.
    if (step == -1) step = HappinessStep();
    if (step < 0 || static_cast<std::size_t>(step) >= Data.activities.size()) {
        Engine::Log::Warning("No activity at step " + std::to_string(step) + " of " + DataID());
        return std::nullopt;
    }
    return Data.activities[static_cast<std::size_t>(step)];
}

// A step that wants no item may be a wake or check-out step too: only a sleep step leaves it asleep.
bool BirdEntity::AfterSleep() const {
    const std::int32_t previous = HappinessStep() - 1;
    // Steps 0 and 1 are ruled out first, so the previous step is at least 1 and a valid index. At
    // step 3 the answer is true only if step 2 wants no item and its activity is Sleep.
    if (HappinessStep() < 2 || DoesHappinessStepInvolveItems(previous)) return false;
    return previous < static_cast<std::int32_t>(Data.activities.size()) &&
           Data.activities[static_cast<std::size_t>(previous)] == BirdActivity::Sleep;
}

void BirdEntity::ConfigureCommonElements() {
    AddAccessoriesFromData();
    // A scale of zero or less leaves the size of the object as it is.
    if (Data.Scale > 0.0f) GetTransform().SetLocalScale({Data.Scale, Data.Scale, Data.Scale});
    SwitchSkin(Data.MatName);
    // Taken after the callers have added the bird to its nest, because ReturnToNest sets this
    // rotation again after a visit.
    _startRotation = GetTransform().GetLocalRotation();
}

void BirdEntity::SwitchSkin(const std::string& skinName) {
    if (!_assetManager || skinName.empty()) return;
    // The material may arrive after the bird has gone; the handle then turns empty and the
    // callback does nothing.
    Engine::Handle<BirdEntity> self(this);
    _assetManager->GetMaterialByMatNameAsync(skinName, [self](std::shared_ptr<const Engine::Material> skin) {
        if (!self || !skin) return;
        auto* mesh = self->GetSceneObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
        // The bird gets its own copy, so a later change to its skin does not reach other users of
        // the loaded material.
        if (mesh) mesh->SetSharedMaterial(std::make_shared<Engine::Material>(*skin));
    });
}

void BirdEntity::PlaySound(const char* location) const {
    if (_audioManager) _audioManager->PlayAudioClipOneShot(location, AudioGlobalClipTypes::SFX);
}

void BirdEntity::AddAccessoriesFromData() {
    Accessorisor* accessorisor = GetSceneObject().GetComponent<Accessorisor>();
    if (!accessorisor) return;
    std::vector<std::string> accessories;
    // A VIP's own accessories are applied before those of the species. An unknown VIP id leaves
    // just the species' ones.
    if (Instance->IsVIP()) {
        if (const VIPData* vip = _dataManager->GetVIPItemDataByID(Instance->VIPID))
            accessories = vip->accessories;
    }
    for (std::string& id : _dataManager->GetSpeciesAccessories(DataID()))
        accessories.push_back(std::move(id));
    for (const std::string& id : accessories)
        accessorisor->ApplyAccessory(id, false);
}

bool BirdEntity::IsInPreferableNest(const FurnitureData& nest) const {
    // The preference is a minimum: if its id carries the number 2, nests numbered 2 and 3 please
    // the bird and nest 1 does not.
    return ResourceManager::GetNumberFromID(nest.id) >=
           ResourceManager::GetNumberFromID(Data.furniturePreference);
}

void BirdEntity::RandomisePersonaility() {
    if (Instance->IsVIP()) {
        if (const VIPData* vip = _dataManager->GetVIPItemDataByID(Instance->VIPID)) {
            Instance->Personality = vip->personality;
            return;
        }
        Engine::Log::Warning("Unknown VIP " + Instance->VIPID + ": an ordinary personality");
    }
    // The bounds are written out, so they have to be changed along with the length of
    // APPLICABLE_PERSONALITY_TYPES.
    Instance->Personality =
        APPLICABLE_PERSONALITY_TYPES[static_cast<std::size_t>(Engine::Random::Range(0, 4))];
}

// Needs a real step index. GetActivity would read -1 as the current step, but the completion flag
// below is looked up with the number as given.
void BirdEntity::NotifyActivity(std::int32_t step) {
    const std::optional<BirdActivity> activity = GetActivity(step);
    if (!activity) return;
    const bool completed = Instance->HappinessStepsCompleted[static_cast<std::size_t>(step)];
    switch (*activity) {
    case BirdActivity::CheckIn:
        OnCheckIn.Raise(*this, completed);
        break;
    case BirdActivity::Sleep:
        OnSleep.Raise(*this);
        break;
    case BirdActivity::Wake:
        OnWake.Raise(*this);
        break;
    case BirdActivity::Feed:
        OnFeedResult.Raise(*this, completed);
        break;
    case BirdActivity::Amenity:
        OnAmenityResult.Raise(*this, completed);
        break;
    case BirdActivity::CheckOut:
        OnCheckOut.Raise(*this);
        break;
    }
}

bool BirdEntity::Interact() {
    PlaySound("UI/Close_Radial");
    OnInteract.Raise(*this);
    return true;
}

bool BirdEntity::HasHappinessItem(const QuantityTuple& item) const {
    // Furniture is not taken from the player's items; what matters is whether the manager has
    // attach points for it.
    if (ItemIdResolver::TryGetItemTypeFromID(item.id) == ItemType::Furniture)
        return _furnitureManager->AnyAttachPoints(item.id);
    return _playerManager->HasRequiredItem(item.id, item.quant);
}

bool BirdEntity::DoCurrentHappinessTask() {
    // The step index stays on the last step after check-out, so without this guard the final step
    // could be served again and its rewards paid twice.
    if (_leaving) return false;
    const QuantityTuple item = CurrentHappinessItems();
    bool success = false;
    if (ItemIdResolver::TryGetItemTypeFromID(item.id) == ItemType::Furniture) {
        const auto& furniture = _furnitureManager->GetFurniture();
        // Takes the first piece with the wanted id that still has a free place. When all are
        // occupied the step fails and the bird stays where it is.
        auto amenity = std::find_if(furniture.begin(), furniture.end(), [&](const FurnitureEntity* piece) {
            return piece->DataID() == item.id && piece->AnyAvailableAttachPoint();
        });
        if (amenity != furniture.end()) {
            SendBirdToFurniture(**amenity);
            success = true;
        }
    } else if (_playerManager->HasRequiredItem(item.id, item.quant)) {
        _playerManager->RemoveItem(item.id, item.quant);
        success = true;
    }
    // Failed attempts are reported too, and the step sent is still the one attempted, because it
    // moves on only further down.
    _analyticsManager->SendBirdHappynessStepEvent(DataID(), HappinessStep(), success);
    if (!success) return false;
    Instance->Happiness += Data.HappinessPerItem();
    // Has to be set before EndCurrentHappinessStep, which moves HappinessStep to the next entry.
    Instance->HappinessStepsCompleted[static_cast<std::size_t>(HappinessStep())] = true;
    EndCurrentHappinessStep();
    return true;
}

void BirdEntity::SkipCurrentHappinessTask(bool isSkipStep) {
    if (_leaving) return;
    if (!isSkipStep) PlaySound("SFX/Skip_step");
    // With isSkipStep true the step is silently marked as completed; with false it is marked as
    // missed, after the skip sound. Neither way adds happiness.
    Instance->HappinessStepsCompleted[static_cast<std::size_t>(HappinessStep())] = isSkipStep;
    EndCurrentHappinessStep();
}

void BirdEntity::EndCurrentHappinessStep() {
    // This flag is what Update waits for after a step; setting it lets the finished step be
    // reported on a later pass.
    Instance->IsOnCooldown = true;
    // With 5 steps, finishing step 3 moves on to 4, and finishing step 4 ends the stay.
    if (static_cast<std::size_t>(HappinessStep()) + 1 >= StepCount()) {
        _playerManager->AddExperience(Data.xpOnLeave);
        // Update does nothing from here on, so the check-out event has to be raised in this
        // method. It comes last, once the rewards have been handed out.
        _attention = Attention::Stopped;
        _leaving = true;
        DistributeHappinessRewards();
        OnCheckOut.Raise(*this);
        return;
    }
    _playerManager->AddExperience(Data.xp);
    OnHarvest.Raise(*this, {{ExperienceID, Data.xp}});
    Instance->HappinessStep += 1;
    Instance->LastHarvestTime = TimeManager::GetCurrentTimeStamp();
}

void BirdEntity::DistributeHappinessRewards() {
    // Happiness of 0.5 with a bonus of 1 gives 1.5, and a bird without happiness gets just the
    // bonus.
    const float multiplier = (Instance->Happiness + 1.0f) * VIPRewardBonus();
    std::vector<QuantityTuple> rewards = GenerateHappinessRewards(Data.rewards, multiplier);
    for (const QuantityTuple& reward : rewards)
        _playerManager->AddItem(reward.id, reward.quant);
    // Added after the loop so that experience is listed for OnHarvest but not handed to AddItem;
    // EndCurrentHappinessStep has already credited it.
    rewards.push_back({ExperienceID, Data.xpOnLeave});
    OnHarvest.Raise(*this, rewards);
}

std::vector<QuantityTuple> BirdEntity::GenerateHappinessRewards(const std::vector<QuantityTuple>& rewardPool,
                                                                float multiplier) const {
    std::vector<QuantityTuple> rewards;
    for (const QuantityTuple& reward : rewardPool) {
        const float quantity = static_cast<float>(reward.quant);
        // The surplus is rounded up: 3 items at 1.5 make 4.5, so 1.5 over becomes 2 and the player
        // gets 5. A multiplier of 1 or less gives no surplus, and the base amount is still paid in
        // full.
        const auto extra = static_cast<std::int32_t>(std::ceil(quantity * multiplier - quantity));
        if (ItemIdResolver::TryGetItemTypeFromID(reward.id) == ItemType::RandomItemPool) {
            // A pool is drawn from separately for the base and for the surplus, so the surplus may
            // bring different items.
            for (const QuantityTuple& drawn : _itemPoolManager->GetRandomItems(reward.id, quantity))
                rewards.push_back(drawn);
            if (extra > 0) {
                for (const QuantityTuple& drawn :
                     _itemPoolManager->GetRandomItems(reward.id, static_cast<float>(extra)))
                    rewards.push_back(drawn);
            }
        } else {
            rewards.push_back(reward);
            if (extra > 0) rewards.push_back({reward.id, extra});
        }
    }
    std::ostringstream line;
    line << "Mutiplier: " << multiplier << ", Rewards: ";
    for (std::size_t i = 0; i < rewards.size(); ++i)
        line << (i ? ", " : "") << "(" << rewards[i].id << ", " << rewards[i].quant << ")";
    Engine::Log::Info(line.str());
    return rewards;
}

QuantityTuple BirdEntity::HurryCost() const {
    return GameConstants::GetHurryCostForSecondsRemaining(CooldownRemaining());
}

void BirdEntity::Hurry() {
    PlaySound("SFX/Hurry_Timer"); // also when the price cannot be paid
    // Worked out once, so the amount checked and the amount taken are the same even though the
    // remaining time keeps falling.
    const QuantityTuple cost = HurryCost();
    if (!_playerManager->HasRequiredItem(cost.id, cost.quant)) return;
    _playerManager->RemoveItem(cost.id, cost.quant);
    // Update sees the cleared flag on its next pass and runs EndCooldown. By then the visit id is
    // empty, so the bird is not brought home twice.
    Instance->IsOnCooldown = false;
    OnHurried.Raise(*this);
    if (!Instance->FurnitureVisitID.empty()) ReturnToNest();
}

FurnitureEntity* BirdEntity::Nest() const {
    return _furnitureManager->GetFurniture(Instance->FurnitureInstanceID);
}

void BirdEntity::SendBirdToFurniture(FurnitureEntity& amenity) {
    Instance->FurnitureVisitID = amenity.InstanceID();
    amenity.AddBird(*this, *Instance);
}

void BirdEntity::ReturnToNest() {
    FurnitureEntity* amenity = _furnitureManager->GetFurniture(Instance->FurnitureVisitID);
    if (amenity) {
        // Raised while the bird is still at the amenity and the visit id is still set, so
        // listeners can see where it is leaving from.
        OnLeavingAmenity.Raise(*this, *amenity);
        amenity->RemoveBird(*this);
    } else {
        Engine::Log::Warning("The amenity " + Instance->FurnitureVisitID + " of " + InstanceID() +
                             " is gone");
    }
    // Cleared even when the amenity is gone, since a visit id left behind would make EndCooldown
    // call this method again.
    Instance->FurnitureVisitID.clear();
    if (FurnitureEntity* nest = Nest()) {
        nest->AddBird(*this, *Instance);
        GetTransform().SetLocalRotation(_startRotation);
    } else
        Engine::Log::Warning("The nest " + Instance->FurnitureInstanceID + " of " + InstanceID() +
                             " is gone");
}

void BirdEntity::EndCooldown() {
    Instance->IsOnCooldown = false;
    // The bird is brought home before the event, so listeners to OnEndCooldown find it back at its
    // nest.
    if (!Instance->FurnitureVisitID.empty()) ReturnToNest();
    OnEndCooldown.Raise(*this);
}

// The attention routine, one pass a frame: the first frame begins the cooldown; a cooldown over (run
// out or hurried) makes the bird wait; a served or skipped step reports itself and begins the next.
void BirdEntity::Update() {
    switch (_attention) {
    case Attention::Stopped:
        return;
    case Attention::Starting:
        OnBeginCooldown.Raise(*this);
        _attention = Attention::Cooldown;
        break;
    case Attention::Waiting:
        if (!IsOnCooldown()) return;
        // The step has already moved on, so the finished one lies one back: once step 2 is served
        // HappinessStep is 3, and 2 is reported.
        NotifyActivity(HappinessStep() - 1);
        OnBeginCooldown.Raise(*this);
        _attention = Attention::Cooldown;
        break;
    case Attention::Cooldown:
        break;
    }
    // Reached in the same pass by the cases that break above. A bird still at step 0 does not
    // wait, and a cleared flag ends the wait at once, whatever time remains.
    if (HappinessStep() >= 1 && IsOnCooldown() && CooldownRemaining() > 0) return;
    EndCooldown();
    _attention = Attention::Waiting;
}

} // namespace Quillmere
