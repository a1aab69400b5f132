/*
 * Turns a campaign record into guest reservations. Buying and granting share one path: find the
 * campaign, draw a list of ids, reserve each one and raise the event; buying puts the payment
 * between the draw and the reservations. Purchase counts live with the player manager and guests
 * with the reservation manager, so this class keeps just the pointers that Initialise sets, which
 * must run first. The draw uses chance, so the list that was checked is the one passed on; drawing
 * again could give other guests.
 */
#include "economy/advertising/AdvertisingManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataManager.h"
#include "economy/items/ResourceManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "shared/extensions/ListExtensions.h"

namespace Quillmere::Managers {

namespace {
constexpr const char* kPriceCurrency = "_BC";
} // namespace

void AdvertisingManager::Initialise(PlayerManager& playerManager, DataManager& dataManager,
                                    ReservationManager& reservationManager) {
    _playerManager = &playerManager;
    _dataManager = &dataManager;
    _reservationManager = &reservationManager;
}

std::vector<std::string> AdvertisingManager::GetAvailableAds() {
    std::vector<std::string> ids;
    for (const AdvertisingData& data : _dataManager->GetAdvertisingData()) {
        // With maxUses 3 the campaign is listed after two purchases and gone after the third; 0
        // never lists it and -1 always passes this test.
        const bool usesLeft = data.maxUses < 0 || _playerManager->GetAdvertPurchases(data.id) < data.maxUses;
        if (usesLeft && MeetsAdPurchasePrerequisite(data)) ids.push_back(data.id);
    }
    return ids;
}

AdvertisingManager::Reservations AdvertisingManager::BuyAdvertisement(const std::string& advertisementID) {
    const AdvertisingData* data = FindCampaign(advertisementID, "BuyAdvertisement");
    if (!data) return {};
    // Picks before the price, so that a campaign with no one to reserve costs nothing.
    const std::vector<std::string> picks = PickBirds(*data);
    if (picks.empty()) {
        Engine::Log::Warning("BuyAdvertisement refused: campaign " + advertisementID +
                             " has no guest free to reserve; nothing was taken");
        return {};
    }
    // RemoveItem is both the payment and the test of whether the player can pay: on false the
    // method leaves before the count or a reservation changes. The count raised next feeds the use
    // limit and the prerequisites of other campaigns.
    if (!_playerManager->RemoveItem(kPriceCurrency, data->value)) return {};
    _playerManager->IncrementAdvertPurchaseCounter(advertisementID);
    return Reserve(*data, picks);
}

// Nothing is counted, so a grant does not use up maxUses. With no picks the event is still raised,
// with an empty list.
AdvertisingManager::Reservations AdvertisingManager::AddAdvertisement(const std::string& advertisementID) {
    const AdvertisingData* data = FindCampaign(advertisementID, "AddAdvertisement");
    if (!data) return {};
    return Reserve(*data, PickBirds(*data));
}

bool AdvertisingManager::MeetsAdPurchasePrerequisite(const AdvertisingData& data) {
    const QuantityTuple& prerequisite = data.prerequisiteAdPurchases;
    return prerequisite.IsEmpty() ||
           _playerManager->GetAdvertPurchases(prerequisite.id) >= prerequisite.quant;
}

// Weights 3 and 1 give four entries, so an even draw picks the first id three times in four.
// Negative weights are clamped to 0, since the cast would turn them into a huge count.
std::vector<std::string> AdvertisingManager::GetBirdPool(const AdvertisingData& data) {
    std::vector<std::string> pool;
    for (const QuantityTuple& entry : data.birdsAttracted)
        pool.insert(pool.end(), static_cast<std::size_t>(std::max(entry.quant, 0)), entry.id);
    return pool;
}

// For example, a VIP of weight 2, species of weights 3 and 1, and minNumBirds 4 give the VIP once,
// if free, and three draws from the four species entries.
std::vector<std::string> AdvertisingManager::PickBirds(const AdvertisingData& data) {
    std::vector<std::string> picks;
    std::vector<std::string> species;
    for (const std::string& id : GetBirdPool(data)) {
        if (ResourceManager::GetItemTypeFromID(id) != ItemType::VIP) {
            species.push_back(id);
            continue;
        }
        // One VIP is one guest: a second ticket, a stay under way or a waiting reservation would make
        // two guests of one VIP.
        if (std::find(picks.begin(), picks.end(), id) != picks.end()) continue;
        if (_reservationManager->WorldContainsVIP(id) || _reservationManager->ContainsVIPReservation(id)) {
            Engine::Log::Info("Campaign " + data.id + " skips " + id +
                              ", who is already staying or reserved");
            continue;
        }
        picks.push_back(id);
    }
    // This is a minimum, not a cap: three free VIPs are all picked even when it is 2.
    const auto wanted = static_cast<std::size_t>(std::max(data.minNumBirds, 0));
    // Stops before RandomItem is asked to draw from an empty list. If the VIPs alone reach the
    // number, no species are needed.
    if (picks.size() < wanted && species.empty()) {
        Engine::Log::Warning("Campaign " + data.id + " has no species to fill " + std::to_string(wanted) +
                             " guests; it reserves " + std::to_string(picks.size()));
        return picks;
    }
    // Drawn entries stay in the list, so one species can come several times and the weights hold
    // for each draw.
    while (picks.size() < wanted)
        picks.push_back(Tarnwick::Extensions::ListExtensions::RandomItem(species));
    return picks;
}

AdvertisingManager::Reservations AdvertisingManager::Reserve(const AdvertisingData& data,
                                                             const std::vector<std::string>& picks) {
    Reservations created;
    for (const std::string& pick : picks) {
        // The try sits inside the loop so that one refusal costs one guest. Other exception types
        // leave the method before the event.
        try {
            created.push_back(_reservationManager->CreateReservation(pick, data.duration, true));
        } catch (const std::invalid_argument& error) {
            Engine::Log::Warning("Campaign " + data.id + " could not reserve " + pick + ": " + error.what());
        }
    }
    // Listeners get a reference to a local list and must copy it to keep it.
    OnAdvertisementPurchased.Raise(data.id, created);
    return created;
}

const AdvertisingData* AdvertisingManager::FindCampaign(const std::string& advertisementID,
                                                        const char* operation) {
    const AdvertisingData* data = _dataManager->GetAdvertisingDataByID(advertisementID);
    if (!data) Engine::Log::Warning(std::string(operation) + " refused: no campaign " + advertisementID);
    return data;
}

} // namespace Quillmere::Managers
