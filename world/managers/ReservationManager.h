#pragma once
// The future guests: the start guest of a new game, reservations bought with a campaign, and a top-up
// every 900 seconds from the campaigns the player's level allows. Reservations live in the saved world;
// those with a time limit expire. Ticks only after its ordered start.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/WorldObjectInstances.h"
#include "core/services/TickableManager.h"
#include "engine/base/Event.h"

namespace Quillmere {

class BirdEntityManager;
class DataManager;
class PlayerManager;
class PrioritizedStartManager;
class ReservationMenuRefactor;
class WorldManager;

class ReservationManager : public TickableManager {
public:
    using Reservation = std::shared_ptr<ReservationInstance>;

    static constexpr std::int64_t REFRESH_INTERVAL = 900;         // seconds between top-ups
    static constexpr std::int64_t REFRESHED_DURATION = 900;       // lifetime of a topped-up reservation
    static constexpr std::size_t MAX_RESERVATIONS_TO_REFRESH = 6; // a top-up needs at most this many waiting
    static constexpr int RESERVATIONS_PER_REFRESH = 3;

    // Injected: registers for the ordered start at the normal priority.
    void Initialise(WorldManager& worldManager, DataManager& dataManager, PlayerManager& playerManager,
                    BirdEntityManager& birdEntityManager, PrioritizedStartManager& startManager,
                    ReservationMenuRefactor& reservationMenu);

    // Switches ticking on, reserves the start guest of a brand-new game, drops what has expired.
    Engine::Routine DoPrioritizedStart() override;

    // Reserving. A species id, or a VIP id (that VIP, of its species). A VIP already a guest in the world
    // throws std::invalid_argument; a waiting reservation of it does not. An id of no species throws
    // before anything is stored. A duration of 0 or less never expires.
    Reservation CreateReservation(const std::string& id, std::int64_t duration, bool allowRandomVIPs);
    Reservation CreateReservationFromBirdInstance(BirdInstance bird, std::int64_t duration);

    // Taking out. Remove raises OnReservationRemoved only for a stored reservation (false otherwise).
    bool RemoveReservation(const Reservation& reservation);
    // Every expired one, each removed and then announced as expired; true when any was.
    bool RemoveExpiredReservations();

    std::vector<Reservation>& GetReservations();
    std::vector<Reservation>& BirdReservations() { return GetReservations(); }
    std::int64_t GetTimeSinceLastRefresh();

    // The top-up: restarts the wait even when nothing is added. Only VIPs free to come are drawn; a pool
    // with no guest to offer adds nothing (logged).
    void RefreshDefaultReservations();

    // VIPs. A bird turns VIP by chance (one in five, above level 1) when a VIP of its species is free.
    void MaybeConvertToVIP(BirdInstance& bird);
    bool WorldContainsVIP(std::string_view vipID) const;
    bool ContainsVIPReservation(std::string_view vipID);

    // Events, each with the reservation.
    Engine::Event<ReservationInstance&> OnReservationCreated;
    Engine::Event<ReservationInstance&> OnReservationRemoved;
    Engine::Event<ReservationInstance&> OnReservationExpired;

protected:
    // One step a second of frame time; the excess of a long frame is dropped.
    void DoTick() override;

private:
    // The top-up draws from the campaigns unlocked up to this level: level - 5, at least 1.
    static std::int32_t RefreshLevelWindow(float level);
    std::vector<std::string> RefreshPool(std::int32_t window);

    WorldManager* _worldManager = nullptr;
    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    BirdEntityManager* _birdEntityManager = nullptr;
    ReservationMenuRefactor* _reservationMenu = nullptr;
    float timePassed = 1.0f; // seconds towards the next step; the first tick steps at once
};

} // namespace Quillmere
