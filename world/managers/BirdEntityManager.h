#pragma once
// The registry of the guest birds in the world: their records follow their stays, each guest's events
// are relayed as the registry's own, and the rest of the game hears of a guest leaving once.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "core/data/WorldObjectInstances.h"
#include "core/ports/IGuestCooldowns.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"

namespace Quillmere {

class AnalyticsManager;
class BirdEntity;
class DataManager;
class FurnitureEntity;
class IDestroyable;
class ObjectCreationManager;
class PlayerManager;
class PrioritizedStartManager;
class WorldManager;

class BirdEntityManager : public IGuestCooldowns, public IStartable {
public:
    // Injected: registers for the ordered start after the furniture.
    void Initialise(ObjectCreationManager& objectCreationManager, DataManager& dataManager,
                    WorldManager& worldManager, PrioritizedStartManager& startManager,
                    PlayerManager& playerManager, AnalyticsManager& analyticsManager);

    // Seats every saved guest again with its species' factory by model (any model the game does not know
    // comes back as a love bird); a record that cannot be seated is skipped with a warning and kept.
    Engine::Routine DoPrioritizedStart() override;

    // Checks a guest in to the nest with the species' model (a model the game does not know becomes a
    // love bird, warned), then marks its VIP or species discovered and counts the visit. An unknown
    // species throws before anything changes.
    BirdEntity* CreateBirdInWorldFromInstance(std::shared_ptr<BirdInstance> birdInstance,
                                              FurnitureEntity& nest);

    // Registers a guest whose record is in the world, relays its events and reports it in its nest
    // ("BirdInNest", with the visits of its VIP or species so far). Its record leaves the world once the
    // check-out is paid, so a game saved during the fly-out does not bring it back to be paid again.
    void AddBird(BirdEntity& bird);
    // Unregisters a guest (its entity going): its events are no longer relayed, its record leaves the
    // world and OnBirdLeaving is raised. A guest not registered changes nothing.
    void RemoveBird(BirdEntity& bird);
    const std::vector<BirdEntity*>& GetBirds() const { return _birds; }

    std::vector<std::int64_t> GetGuestCooldownsRemaining() const override;

    Engine::Event<BirdEntity&> OnBirdArrived; // registered, at check-in or reload
    Engine::Event<BirdEntity&> OnBirdBeginCooldown;
    Engine::Event<BirdEntity&> OnBirdEndCooldown;
    Engine::Event<BirdEntity&> OnBirdLeaving;
    // Every guest's harvest: a step's experience, or the check-out pay while its last step is current.
    Engine::Event<BirdEntity&, const std::vector<QuantityTuple>&> OnBirdHarvest;
    Engine::Event<BirdEntity&> OnBirdHurried; // after the "Hurry" analytics event
    // The first guest of its VIP or species ever in the world.
    Engine::Event<BirdEntity&> OnBirdDiscovered;
    Engine::Event<BirdEntity&> OnBirdFlownIn; // its fly-in reached the nest

private:
    struct Registered {
        BirdEntity* bird;
        std::vector<Engine::Subscription> relays;
    };
    void HandleOnCheckOut(BirdEntity& bird);
    void HandleOnHurried(BirdEntity& bird);
    void HandleOnDestroying(IDestroyable& destroyed);

    ObjectCreationManager* _objectCreationManager = nullptr;
    DataManager* _dataManager = nullptr;
    WorldManager* _worldManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    std::vector<BirdEntity*> _birds;
    std::vector<Registered> _subscriptions;
};

} // namespace Quillmere
