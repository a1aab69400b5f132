#include "world/managers/BirdEntityManager.h"

#include <algorithm>

#include "world/birds/BirdEntity.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void BirdEntityManager::Initialize(WorldManager& worldManager) {
    _worldManager = &worldManager;
}

void BirdEntityManager::AddBird(BirdEntity& bird) {
    _worldManager->AddBirdInstance(bird.Instance);
    _birds.push_back(&bird);
    Registered entry{&bird, {}};
    entry.tokens.push_back(bird.OnDestroying.Subscribe([this](IDestroyable& d) { HandleOnDestroying(d); }));
    entry.tokens.push_back(bird.OnCheckOut.Subscribe([this](BirdEntity& b) { HandleOnCheckOut(b); }));
    _subscriptions.push_back(std::move(entry));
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
    _subscriptions.erase(entry);
    std::erase(_birds, bird);
    _worldManager->RemoveBirdInstance(bird->Instance);
    OnBirdLeaving.Raise(*bird);
}

} // namespace Quillmere
