#pragma once
// The registry of the guest birds in the world: their records follow their stays, and the rest of the
// game hears of a guest leaving once.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ports/IGuestCooldowns.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "world/birds/KingfisherBirdEntity.h"
#include "world/birds/KingfisherLongTailBirdEntity.h"
#include "world/birds/LoveBirdEntity.h"
#include "world/birds/PerchingBirdEntity.h"

namespace Quillmere {

class AnalyticsManager;
class BirdEntity;
class DataManager;
class PrioritizedStartManager;
class FurnitureEntity;
class IDestroyable;
class PlayerManager;
class WorldManager;

class BirdEntityManager : public IGuestCooldowns, public IStartable {
public:
    Engine::Event<BirdEntity&> OnBirdArrived; // registered, at check-in or reload
    Engine::Event<BirdEntity&> OnBirdLeaving;
    // Every guest's harvest: a step's experience, or the check-out pay while its last step is current.
    Engine::Event<BirdEntity&, const std::vector<QuantityTuple>&> OnBirdHarvest;

    // Injected: registers for the ordered start after the furniture.
    void Initialize(WorldManager& worldManager, DataManager& dataManager, PlayerManager& playerManager,
                    AnalyticsManager& analyticsManager, PrioritizedStartManager& startManager,
                    PerchingBirdEntity::Factory& perchingFactory, LoveBirdEntity::Factory& loveFactory,
                    KingfisherBirdEntity::Factory& kingfisherFactory,
                    KingfisherLongTailBirdEntity::Factory& kingfisherLongTailFactory);

    // Seats every saved guest again with its species' factory by model (any model the game does not know
    // comes back as a love bird); a record that cannot be seated is skipped with a warning and kept.
    Engine::Routine DoPrioritizedStart() override;

    // Checks a guest in to the nest with the species' model (a model the game does not know becomes a
    // love bird, warned), then marks its VIP or species discovered and counts the visit. An unknown
    // species throws before anything changes.
    BirdEntity* CreateBirdInWorldFromInstance(std::shared_ptr<BirdInstance> birdInstance,
                                              FurnitureEntity& nest);

    // Registers a guest whose record is in the world and reports it in its nest ("BirdInNest", with the
    // visits of its VIP or species so far). Its record leaves the world once the check-out is paid, so a
    // game saved during the fly-out does not bring it back to be paid again.
    void AddBird(BirdEntity& bird);
    const std::vector<BirdEntity*>& GetBirds() const { return _birds; }

    std::vector<std::int64_t> GetGuestCooldownsRemaining() const override;

private:
    struct Registered {
        BirdEntity* bird;
        std::vector<Engine::EventToken> tokens;
    };
    BirdEntity* Restore(const std::shared_ptr<BirdInstance>& record, const std::string& model);
    void HandleOnCheckOut(BirdEntity& bird);
    void HandleOnDestroying(IDestroyable& destroyed);

    WorldManager* _worldManager = nullptr;
    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    PerchingBirdEntity::Factory* _perchingFactory = nullptr;
    LoveBirdEntity::Factory* _loveFactory = nullptr;
    KingfisherBirdEntity::Factory* _kingfisherFactory = nullptr;
    KingfisherLongTailBirdEntity::Factory* _kingfisherLongTailFactory = nullptr;
    std::vector<BirdEntity*> _birds;
    std::vector<Registered> _subscriptions;
};

} // namespace Quillmere
