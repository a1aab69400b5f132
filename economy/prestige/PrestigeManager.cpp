/*
 * Turns guest departures into a rolling rating. Each bird-leaving event appends one value to the
 * list in the player record, trims its front and then raises the change event, so a handler that
 * reads the rating already sees that guest counted. The mean is summed afresh on each call and
 * nothing is cached.
 */
#include "economy/prestige/PrestigeManager.h"

#include <algorithm>

#include "economy/player/PlayerManager.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"

namespace Quillmere {

void PrestigeManager::Initialize(BirdEntityManager& birdEntityManager, PlayerManager& playerManager) {
    _playerManager = &playerManager;
    _birdLeaving = birdEntityManager.OnBirdLeaving.SubscribeScoped(
        [this](BirdEntity& bird) { HandleOnBirdLeaving(bird); });
}

float PrestigeManager::Prestige() const {
    const std::vector<float>& satisfactions = GuestSatisfactions();
    if (satisfactions.empty()) return 0.0f;
    float sum = 0.0f;
    for (float satisfaction : satisfactions)
        sum += satisfaction;
    return sum / static_cast<float>(satisfactions.size());
}

std::vector<float>& PrestigeManager::GuestSatisfactions() const {
    return _playerManager->GuestSatisfactions();
}

void PrestigeManager::HandleOnBirdLeaving(BirdEntity& bird) {
    std::vector<float>& satisfactions = GuestSatisfactions();
    // A list stored longer than the window comes back to it one entry fewer per departure.
    const std::size_t keep =
        std::max(MaxSatisfactions, satisfactions.size() == 0 ? 0 : satisfactions.size() - 1);
    // With 25 stored entries keep is 24, so the push to 26 drops two; with 20 stored, one goes. A
    // bird without an instance counts as 0.
    satisfactions.push_back(bird.Instance ? bird.Instance->Happiness : 0.0f);
    if (satisfactions.size() > keep)
        satisfactions.erase(satisfactions.begin(),
                            satisfactions.begin() + static_cast<std::ptrdiff_t>(satisfactions.size() - keep));
    OnPrestigeChanged.Raise();
}

} // namespace Quillmere
