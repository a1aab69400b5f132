#include "world/managers/BirdEntityManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/base/Log.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void BirdEntityManager::Initialize(WorldManager& worldManager, DataManager& dataManager,
                                   PlayerManager& playerManager, AnalyticsManager& analyticsManager,
                                   PrioritizedStartManager& startManager,
                                   PerchingBirdEntity::Factory& perchingFactory,
                                   LoveBirdEntity::Factory& loveFactory,
                                   KingfisherBirdEntity::Factory& kingfisherFactory,
                                   KingfisherLongTailBirdEntity::Factory& kingfisherLongTailFactory) {
    _worldManager = &worldManager;
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _analyticsManager = &analyticsManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::BirdEntityManager);
    _perchingFactory = &perchingFactory;
    _loveFactory = &loveFactory;
    _kingfisherFactory = &kingfisherFactory;
    _kingfisherLongTailFactory = &kingfisherLongTailFactory;
}

Engine::Routine BirdEntityManager::DoPrioritizedStart() {
    const auto records = _worldManager->GetBirdInstances(); // registering re-adds to the live list
    for (const auto& record : records) {
        const BirdData* species = _dataManager->GetBirdDataByID(record->DataID);
        if (!species) {
            Engine::Log::Warning("The guest " + record->InstanceID + " has an unknown species " +
                                 record->DataID);
            continue;
        }
        if (BirdEntity* bird = Restore(record, species->Model)) AddBird(*bird);
    }
    return {};
}

BirdEntity* BirdEntityManager::Restore(const std::shared_ptr<BirdInstance>& record,
                                       const std::string& model) {
    if (model == "PerchingBird") return _perchingFactory->Deserialise(record);
    if (model == "KingfisherShortTail") return _kingfisherFactory->Deserialise(record);
    if (model == "KingfisherLongTail") return _kingfisherLongTailFactory->Deserialise(record);
    return _loveFactory->Deserialise(record);
}

BirdEntity* BirdEntityManager::CreateBirdInWorldFromInstance(std::shared_ptr<BirdInstance> birdInstance,
                                                             FurnitureEntity& nest) {
    const BirdData* species = _dataManager->GetBirdDataByID(birdInstance->DataID);
    if (!species) throw std::invalid_argument("Unknown bird species " + birdInstance->DataID);
    BirdEntity* bird = nullptr;
    if (species->Model == "PerchingBird")
        bird = _perchingFactory->Create(birdInstance, nest);
    else if (species->Model == "KingfisherShortTail")
        bird = _kingfisherFactory->Create(birdInstance, nest);
    else if (species->Model == "KingfisherLongTail")
        bird = _kingfisherLongTailFactory->Create(birdInstance, nest);
    else {
        if (species->Model != "LoveBird")
            Engine::Log::Warning("Unknown bird model " + species->Model + " of " + species->id +
                                 ": a love bird");
        bird = _loveFactory->Create(birdInstance, nest);
    }
    AddBird(*bird);
    const std::string& identity = birdInstance->GetVIPOrDataID();
    _playerManager->SetBirdDiscovered(identity);
    _playerManager->IncrementVisitCountForID(identity);
    return bird;
}

void BirdEntityManager::AddBird(BirdEntity& bird) {
    _worldManager->AddBirdInstance(bird.Instance);
    _birds.push_back(&bird);
    Registered entry{&bird, {}};
    entry.tokens.push_back(bird.OnDestroying.Subscribe([this](IDestroyable& d) { HandleOnDestroying(d); }));
    entry.tokens.push_back(bird.OnCheckOut.Subscribe([this](BirdEntity& b) { HandleOnCheckOut(b); }));
    entry.tokens.push_back(bird.OnHarvest.Subscribe(
        [this](BirdEntity& b, const std::vector<QuantityTuple>& items) { OnBirdHarvest.Raise(b, items); }));
    _subscriptions.push_back(std::move(entry));
    const std::string& identity = bird.Instance->GetVIPOrDataID();
    _analyticsManager->SendBirdInNestEvent(identity, _playerManager->GetVisitCountByID(identity));
    OnBirdArrived.Raise(bird);
}

std::vector<std::int64_t> BirdEntityManager::GetGuestCooldownsRemaining() const {
    std::vector<std::int64_t> remaining;
    remaining.reserve(_birds.size());
    for (const BirdEntity* bird : _birds)
        remaining.push_back(bird->IsLeaving() ? 0 : bird->CooldownRemaining());
    return remaining;
}

void BirdEntityManager::HandleOnCheckOut(BirdEntity& bird) {
    if (bird.IsLeaving()) _worldManager->RemoveBirdInstance(bird.Instance);
}

void BirdEntityManager::HandleOnDestroying(IDestroyable& destroyed) {
    auto* bird = dynamic_cast<BirdEntity*>(&destroyed);
    if (!bird) return;
    auto entry = std::find_if(_subscriptions.begin(), _subscriptions.end(),
                              [&](const Registered& r) { return r.bird == bird; });
    if (entry == _subscriptions.end()) return;
    bird->OnDestroying.Unsubscribe(entry->tokens[0]);
    bird->OnCheckOut.Unsubscribe(entry->tokens[1]);
    bird->OnHarvest.Unsubscribe(entry->tokens[2]);
    _subscriptions.erase(entry);
    std::erase(_birds, bird);
    _worldManager->RemoveBirdInstance(bird->Instance);
    OnBirdLeaving.Raise(*bird);
}

} // namespace Quillmere
