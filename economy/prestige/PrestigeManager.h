#pragma once
// The hotel's prestige: the mean satisfaction (happiness on leaving) of its last 20 guests, kept in the
// player record oldest first.

#include <cstddef>
#include <vector>

#include "engine/base/Event.h"

namespace Quillmere {

class BirdEntity;
class BirdEntityManager;
class PlayerManager;

class PrestigeManager {
public:
    // Injected: records every guest that leaves from then on.
    void Initialize(BirdEntityManager& birdEntityManager, PlayerManager& playerManager);

    // Mean of the recorded satisfactions; 0 before the first departure.
    float Prestige() const;
    std::vector<float>& GuestSatisfactions() const;

    // Appends the guest's happiness and drops the oldest entries past 20; a longer stored list shrinks
    // by one entry per departure until it is back at 20.
    void HandleOnBirdLeaving(BirdEntity& bird);

    // After every recorded departure, whether or not the rating changed.
    Engine::Event<> OnPrestigeChanged;

private:
    static constexpr std::size_t MaxSatisfactions = 20;

    PlayerManager* _playerManager = nullptr;
    Engine::Subscription _birdLeaving; // ends with the manager
};

} // namespace Quillmere
