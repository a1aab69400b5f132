#pragma once
// Advertising campaigns ("_A"): lists the campaigns on offer, sells them for their value in "_BC" and
// reserves their guests: every VIP the campaign names who is free to come, then species drawn by their
// weights until the campaign's least number of guests. Purchases are counted with the player's record.

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "world/managers/ReservationManager.h"

namespace Quillmere {
class DataManager;
class PlayerManager;
struct AdvertisingData;
} // namespace Quillmere

namespace Quillmere::Managers {

class AdvertisingManager {
public:
    using Reservations = std::vector<ReservationManager::Reservation>;

    // Injected.
    void Initialise(PlayerManager& playerManager, DataManager& dataManager,
                    ReservationManager& reservationManager);

    // The campaigns on offer, in content order: uses left (a negative maxUses has no limit) and the
    // prerequisite purchases made. The player's level is not tested here.
    std::vector<std::string> GetAvailableAds();

    // Buying. The picks are worked out first; the price is taken and the purchase counted only when
    // there is someone to reserve and the player can pay. Otherwise nothing changes and the list is
    // empty. An unknown campaign id is refused with a warning.
    Reservations BuyAdvertisement(const std::string& advertisementID);
    // Granting, without price or count: the same reservations, then the event.
    Reservations AddAdvertisement(const std::string& advertisementID);

    // Raised for every campaign bought or granted, with the reservations it created.
    Engine::Event<const std::string&, const Reservations&> OnAdvertisementPurchased;

private:
    bool MeetsAdPurchasePrerequisite(const AdvertisingData& data);
    // Each entry's id as many times as its weight.
    static std::vector<std::string> GetBirdPool(const AdvertisingData& data);
    // Each VIP once, skipping one already staying or waiting; then species draws up to minNumBirds.
    std::vector<std::string> PickBirds(const AdvertisingData& data);
    // A pick that the reservation manager refuses is logged and the others go on.
    Reservations Reserve(const AdvertisingData& data, const std::vector<std::string>& picks);
    const AdvertisingData* FindCampaign(const std::string& advertisementID, const char* operation);

    PlayerManager* _playerManager = nullptr;
    DataManager* _dataManager = nullptr;
    ReservationManager* _reservationManager = nullptr;
};

} // namespace Quillmere::Managers
