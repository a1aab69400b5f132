/*
 * Creates, stores and expires the reservations of future guests, which are held by the world
 * manager and not here. New ones pass through CreateReservationFromBirdInstance, which stamps,
 * stores and announces them; removal goes through RemoveReservation, which announces only what was
 * really stored. Once the ordered start has switched ticking on, a step about once a second clears
 * expired reservations and then tops up the list when the wait is over. A VIP is checked against
 * both the live birds and the waiting reservations before a random choice may pick it.
 */
#include "world/managers/ReservationManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "core/services/TimeManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/runtime/Time.h"
#include "shared/extensions/ListExtensions.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void ReservationManager::Initialise(WorldManager& worldManager, DataManager& dataManager,
                                    PlayerManager& playerManager, BirdEntityManager& birdEntityManager,
                                    PrioritizedStartManager& startManager,
                                    ReservationMenuRefactor& reservationMenu) {
    _worldManager = &worldManager;
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _birdEntityManager = &birdEntityManager;
    _reservationMenu = &reservationMenu;
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

Engine::Routine ReservationManager::DoPrioritizedStart() {
    SetCanTick(true);
    // Only a player who has never played: level 0 without experience, nothing reserved, nobody staying.
    if (!(_playerManager->CurrentLevel() > FLT_TRUE_MIN) && GetReservations().empty() &&
        _worldManager->GetBirdInstances().empty()) {
        // The duration of -1 never runs out, so the expiry pass below leaves this guest alone.
        // Random VIPs are allowed, but at level 0 MaybeConvertToVIP turns none.
        for (const std::string& id : GameConstants::BIRDS_TO_SPAWN_AT_GAME_START)
            CreateReservation(id, -1, true);
    }
    RemoveExpiredReservations();
    return {};
}

void ReservationManager::DoTick() {
    timePassed += Engine::Time::deltaTime();
    if (!(timePassed > 1.0f)) return;
    timePassed = 0.0f;
    RemoveExpiredReservations();
    // The comparison is strict and in whole seconds, so 900 is still too early and 901 is enough.
    // An open menu only postpones the top-up: the stamp is left as it was, and the first step
    // after closing can refresh.
    if (GetTimeSinceLastRefresh() > REFRESH_INTERVAL && !_reservationMenu->IsOpen() &&
        _playerManager->GetPlayerLevel() > 1.0f) {
        RefreshDefaultReservations();
    }
}

ReservationManager::Reservation
ReservationManager::CreateReservation(const std::string& id, std::int64_t duration, bool allowRandomVIPs) {
    // The VIP table is asked first, so an id found there is taken as that VIP and its species
    // comes from birdID; any other id must itself be a species.
    const VIPData* vip = _dataManager->GetVIPItemDataByID(id);
    if (vip && WorldContainsVIP(vip->id)) {
        throw std::invalid_argument(
            "Tried to create specific VIP reservation but that VIP already exists in world.");
    }
    const std::string& speciesID = vip ? vip->birdID : id;
    if (!_dataManager->GetBirdDataByID(speciesID))
        throw std::invalid_argument("No bird species for the reservation of " + id);

    BirdInstance bird;
    bird.DataID = speciesID;
    if (vip)
        bird.VIPID = vip->id;
    else if (allowRandomVIPs)
        MaybeConvertToVIP(bird);
    return CreateReservationFromBirdInstance(std::move(bird), duration);
}

ReservationManager::Reservation ReservationManager::CreateReservationFromBirdInstance(BirdInstance bird,
                                                                                      std::int64_t duration) {
    // Nothing is checked here: a caller that comes with its own bird must have made sure of the
    // species and the VIP.
    auto reservation = std::make_shared<ReservationInstance>();
    reservation->ReservationStartTime = TimeManager::GetCurrentTimeStamp();
    reservation->maxTime = duration;
    reservation->birdInstance = std::move(bird);
    _worldManager->AddReservation(reservation);
    // Raised after storing, so handlers already find the reservation in the list.
    OnReservationCreated.Raise(*reservation);
    return reservation;
}

bool ReservationManager::RemoveReservation(const Reservation& reservation) {
    if (!reservation) return false;
    // One no longer stored (expired, or already checked in) is not removed twice.
    auto& stored = GetReservations();
    // Compares pointers, not contents: a second reservation for the same species is a different
    // one.
    if (std::find(stored.begin(), stored.end(), reservation) == stored.end()) return false;
    _worldManager->RemoveReservation(reservation);
    OnReservationRemoved.Raise(*reservation);
    return true;
}

bool ReservationManager::RemoveExpiredReservations() {
    bool any = false;
    auto& reservations = GetReservations();
    // By index against the live list: handlers may change it, and the next one moves into the gap.
    for (std::size_t i = 0; i < reservations.size(); ++i) {
        // A copy of the shared pointer, not a reference into the list: removal takes the element
        // out, and the expired event still needs the reservation afterwards.
        const Reservation reservation = reservations[i];
        if (!reservation->Expired(TimeManager::GetCurrentTimeStamp())) continue;
        RemoveReservation(reservation);
        OnReservationExpired.Raise(*reservation);
        any = true;
        // Stays on the same index after a removal. At index 0 the unsigned value wraps round and
        // the loop's increment brings it back to 0, so with A and B both expired, A goes first and
        // B is then tested at 0.
        --i;
    }
    return any;
}

std::vector<ReservationManager::Reservation>& ReservationManager::GetReservations() {
    return _worldManager->GetReservations();
}

std::int64_t ReservationManager::GetTimeSinceLastRefresh() {
    return TimeManager::SecondsSince(_worldManager->GetPlayerInstance().lastReservationTimestamp);
}

// Level 12 gives 7, while level 3 would give -2 and is raised to 1. Level 7.5 gives 2, as the half
// goes to the even side.
std::int32_t ReservationManager::RefreshLevelWindow(float level) {
    // rint rounds a half to the even neighbour: 1.5 and 2.5 both give 2.
    return std::max(1, static_cast<std::int32_t>(std::rint(level - 5.0f)));
}

// Collects what the unlocked campaigns attract, species and VIP ids alike. An id is taken once
// however many campaigns name it, so a common guest is no likelier to be drawn. With a window of
// 7, a campaign unlocked at 7 counts and one at 8 does not.
std::vector<std::string> ReservationManager::RefreshPool(std::int32_t window) {
    std::vector<std::string> pool;
    for (const AdvertisingData& campaign : _dataManager->GetAdvertisingData()) {
        if (campaign.id == "_A099" || campaign.levelUnlocked > static_cast<float>(window)) continue;
        for (const QuantityTuple& attracted : campaign.birdsAttracted) {
            if (std::find(pool.begin(), pool.end(), attracted.id) == pool.end()) pool.push_back(attracted.id);
        }
    }
    return pool;
}

void ReservationManager::RefreshDefaultReservations() {
    Engine::Log::Info("refrehing reservations");
    // Stamped before the early returns; otherwise a full list or an empty pool would bring the
    // tick back here every second.
    _worldManager->GetPlayerInstance().lastReservationTimestamp = TimeManager::GetCurrentTimeStamp();
    // Six waiting still pass, so a top-up can leave nine.
    if (GetReservations().size() > MAX_RESERVATIONS_TO_REFRESH) return;

    const std::int32_t window = RefreshLevelWindow(_playerManager->GetPlayerLevel());
    const std::vector<std::string> pool = RefreshPool(window);
    // The free list is built anew for each draw because the previous one may have reserved a VIP.
    // Ordinary species stay in it, so the same species can come up three times.
    for (int i = 0; i < RESERVATIONS_PER_REFRESH; ++i) {
        // A VIP staying or already reserved (by an earlier draw too) cannot be reserved again.
        std::vector<std::string> free;
        for (const std::string& id : pool) {
            if (!_dataManager->IsBirdIDVIPID(id) || (!WorldContainsVIP(id) && !ContainsVIPReservation(id)))
                free.push_back(id);
        }
        if (free.empty()) {
            Engine::Log::Warning("No campaign up to level " + std::to_string(window) +
                                 " has a guest free to reserve: no reservation refreshed");
            return;
        }
        // The filter above has left out VIPs already staying, for which CreateReservation would
        // throw. Passing false keeps a drawn species an ordinary guest.
        CreateReservation(Tarnwick::Extensions::ListExtensions::RandomItem(free), REFRESHED_DURATION, false);
    }
}

void ReservationManager::MaybeConvertToVIP(BirdInstance& bird) {
    // The cheap conditions come first, so a random number is drawn only for an ordinary bird above
    // level 1.
    if (bird.IsVIP() || !(_playerManager->CurrentLevel() > 1.0f) || !(Engine::Random::Value() > 0.8f)) return;
    std::vector<const VIPData*> candidates;
    for (const VIPData& vip : _dataManager->GetVIPData()) {
        if (vip.birdID == bird.DataID && !ContainsVIPReservation(vip.id) && !WorldContainsVIP(vip.id))
            candidates.push_back(&vip);
    }
    if (candidates.empty()) return;
    // Only the VIP id is set; DataID already fits, because the candidates are of this bird's
    // species.
    bird.VIPID = Tarnwick::Extensions::ListExtensions::RandomItem(candidates)->id;
}

bool ReservationManager::WorldContainsVIP(std::string_view vipID) const {
    if (vipID.empty()) return false;
    // Looks at the live birds and not at the saved records, so a guest counts only once its entity
    // is listed.
    const auto& birds = _birdEntityManager->GetBirds();
    return std::any_of(birds.begin(), birds.end(), [&](const BirdEntity* bird) {
        return bird->Instance && bird->Instance->IsVIP() && bird->Instance->VIPID == vipID;
    });
}

bool ReservationManager::ContainsVIPReservation(std::string_view vipID) {
    if (vipID.empty()) return false;
    const auto& reservations = GetReservations();
    return std::any_of(reservations.begin(), reservations.end(),
                       [&](const Reservation& r) { return r->birdInstance.VIPID == vipID; });
}

} // namespace Quillmere
