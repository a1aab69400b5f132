/*
 * Brings guests into the world by two paths, reload at the ordered start and check-in to a nest,
 * which both end in AddBird. AddBird stores the record, subscribes to the guest's events and
 * announces it; from then on those events pass through this object to its own listeners. _birds
 * and _subscriptions hold the same guests and must change together. The way out is RemoveBird,
 * reached when the entity reports its destruction, while a paid check-out drops the record
 * earlier.
 */
#include "world/managers/BirdEntityManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void BirdEntityManager::Initialise(ObjectCreationManager& objectCreationManager, DataManager& dataManager,
                                   WorldManager& worldManager, PrioritizedStartManager& startManager,
                                   PlayerManager& playerManager, AnalyticsManager& analyticsManager) {
    _objectCreationManager = &objectCreationManager;
    _dataManager = &dataManager;
    _worldManager = &worldManager;
    _playerManager = &playerManager;
    _analyticsManager = &analyticsManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::BirdEntityManager);
}

Engine::Routine BirdEntityManager::DoPrioritizedStart() {
    const auto records = _worldManager->GetBirdInstances(); // registering re-adds to the live list
    for (const auto& record : records) {
        if (!_dataManager->GetBirdDataByID(record->DataID)) {
            Engine::Log::Warning("The guest " + record->InstanceID + " has an unknown species " +
                                 record->DataID);
            continue;
        }
        // A null result means the guest could not be seated; it is not registered, and its record
        // is not removed here.
        if (BirdEntity* bird = _objectCreationManager->DeserialiseBird(record)) AddBird(*bird);
    }
    return {};
}

BirdEntity* BirdEntityManager::CreateBirdInWorldFromInstance(std::shared_ptr<BirdInstance> birdInstance,
                                                             FurnitureEntity& nest) {
    const BirdData* species = _dataManager->GetBirdDataByID(birdInstance->DataID);
    if (!species) throw std::invalid_argument("Unknown bird species " + birdInstance->DataID);
    static constexpr std::array<std::string_view, 4> Models = {"PerchingBird", "LoveBird",
                                                               "KingfisherShortTail", "KingfisherLongTail"};
    if (std::find(Models.begin(), Models.end(), species->Model) == Models.end())
        Engine::Log::Warning("Unknown bird model " + species->Model + " of " + species->id + ": a love bird");
    BirdEntity* bird = _objectCreationManager->CreateBirdEntity(birdInstance, nest);
    // Registration comes before the two player updates, so AddBird reads the visit count without
    // this stay. With three earlier visits counted, the analytics event carries 3 and the
    // increment follows.
    AddBird(*bird);
    const std::string& identity = birdInstance->GetVIPOrDataID();
    _playerManager->SetBirdDiscovered(identity);
    _playerManager->IncrementVisitCountForID(identity);
    return bird;
}

void BirdEntityManager::AddBird(BirdEntity& bird) {
    const std::string identity = bird.Instance->GetVIPOrDataID();
    // This has to be read before the record is added and before a check-in marks the identity
    // discovered; asked later, it could no longer tell a first guest from a returning one.
    const bool discovered = _worldManager->IsBirdDiscovered(identity);
    _worldManager->AddBirdInstance(bird.Instance);
    _birds.push_back(&bird);
    // The subscriptions live in this entry, so erasing it ends all the relays of that guest at
    // once.
    Registered entry{&bird, {}};
    entry.relays.push_back(
        bird.OnBeginCooldown.SubscribeScoped([this](BirdEntity& b) { OnBirdBeginCooldown.Raise(b); }));
    entry.relays.push_back(
        bird.OnEndCooldown.SubscribeScoped([this](BirdEntity& b) { OnBirdEndCooldown.Raise(b); }));
    entry.relays.push_back(
        bird.OnDestroying.SubscribeScoped([this](IDestroyable& d) { HandleOnDestroying(d); }));
    entry.relays.push_back(bird.OnHarvest.SubscribeScoped(
        [this](BirdEntity& b, const std::vector<QuantityTuple>& items) { OnBirdHarvest.Raise(b, items); }));
    entry.relays.push_back(bird.OnHurried.SubscribeScoped([this](BirdEntity& b) { HandleOnHurried(b); }));
    entry.relays.push_back(bird.OnFlownIn.SubscribeScoped([this](BirdEntity& b) { OnBirdFlownIn.Raise(b); }));
    entry.relays.push_back(bird.OnCheckOut.SubscribeScoped([this](BirdEntity& b) { HandleOnCheckOut(b); }));
    _subscriptions.push_back(std::move(entry));
    _analyticsManager->SendBirdInNestEvent(identity, _playerManager->GetVisitCountByID(identity));
    OnBirdArrived.Raise(bird);
    // The flag taken at the top decides here, so a first guest raises OnBirdArrived and then
    // OnBirdDiscovered.
    if (!discovered) OnBirdDiscovered.Raise(bird);
}

void BirdEntityManager::RemoveBird(BirdEntity& bird) {
    auto entry = std::find_if(_subscriptions.begin(), _subscriptions.end(),
                              [&](const Registered& r) { return r.bird == &bird; });
    // The entry serves as the mark of registration: a second call for the same guest finds none
    // and stops, which keeps OnBirdLeaving to one raise per registration.
    if (entry == _subscriptions.end()) return;
    _subscriptions.erase(entry);
    std::erase(_birds, &bird);
    // For a guest whose check-out was paid, HandleOnCheckOut has already asked for the removal of
    // this same record.
    _worldManager->RemoveBirdInstance(bird.Instance);
    OnBirdLeaving.Raise(bird);
}

std::vector<std::int64_t> BirdEntityManager::GetGuestCooldownsRemaining() const {
    std::vector<std::int64_t> remaining;
    remaining.reserve(_birds.size());
    // The result has one number per registered guest, in order of registration. A leaving guest
    // counts as 0 whatever its own cooldown says, so two staying guests with 30 and 45 left and
    // one leaving give 30, 45, 0.
    for (const BirdEntity* bird : _birds)
        remaining.push_back(bird->IsLeaving() ? 0 : bird->CooldownRemaining());
    return remaining;
}

void BirdEntityManager::HandleOnCheckOut(BirdEntity& bird) {
    // Only the record goes now. The entity stays in _birds with its relays until it is destroyed,
    // so its later events still reach listeners.
    if (bird.IsLeaving()) _worldManager->RemoveBirdInstance(bird.Instance);
}

void BirdEntityManager::HandleOnHurried(BirdEntity& bird) {
    _analyticsManager->SendHurryEvent(bird.DataID(), _playerManager->GetHurryCurrency());
    OnBirdHurried.Raise(bird);
}

void BirdEntityManager::HandleOnDestroying(IDestroyable& destroyed) {
    if (auto* bird = dynamic_cast<BirdEntity*>(&destroyed)) RemoveBird(*bird);
}

} // namespace Quillmere
