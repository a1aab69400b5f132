/*
 * Carries a delivery from purchase to payout and clears its record once the cooldown is over.
 * BeginDelivery charges the player, draws the contents, stores the record with the world and pays
 * it at once, so a later removal by DoTick or HurryDelivery normally finds ItemsGiven set and pays
 * nothing more. Two timers run side by side: the record's time stamp decides whether the delivery
 * can be bought, while _deliveryCooldowns counts ticks just to raise OnDeliveryCooledDown.
 * Initialize must run first, because its pointers are used unchecked.
 */
#include "economy/deliveries/DeliveryManager.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "core/services/TimeManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "world/managers/WorldManager.h"

namespace Quillmere::Managers {

void DeliveryManager::Initialize(DataManager& dataManager, ItemPoolManager& itemPoolManager,
                                 PlayerManager& playerManager, WorldManager& worldManager,
                                 PrioritizedStartManager& prioritizedStartManager) {
    // The managers are borrowed, not owned, so they must outlive this object.
    _dataManager = &dataManager;
    _itemPoolManager = &itemPoolManager;
    _playerManager = &playerManager;
    _worldManager = &worldManager;
    prioritizedStartManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

void DeliveryManager::BeginDelivery(const std::string& id) {
    // A record blocks the purchase even when its time is already up, until a tick removes it.
    if (GetDeliveryForDataID(id)) return;
    const DeliveryData* data = _dataManager->GetDeliveryDataByID(id);
    if (!data) {
        Engine::Log::Warning("BeginDelivery: " + id + " names no delivery; nothing is bought");
        return;
    }
    if (!_playerManager->HasRequiredItem(GameConstants::DELIVERY_CURRENCY, data->value)) return;
    // Nothing is handed out unless the price was taken.
    if (!_playerManager->RemoveItem(GameConstants::DELIVERY_CURRENCY, data->value)) return;

    auto delivery = std::make_shared<DeliveryInstance>();
    delivery->DataID = id;
    delivery->DeliveryStartTime = TimeManager::GetCurrentTimeStamp();
    delivery->Items = GenerateDeliveryItems(*data);
    // The record is stored before the event, so a purchase handler that asks about the id already
    // finds it cooling down. The contents reach the inventory only with the payout at the end.
    _worldManager->AddDeliveryInstance(delivery);
    OnDeliveryPurchased.Raise(id);

    // The search runs after the event: a handler that buys another delivery can grow this vector,
    // which would leave an iterator found earlier dangling.
    auto entry = std::find_if(_deliveryCooldowns.begin(), _deliveryCooldowns.end(),
                              [&](const auto& cooldown) { return cooldown.first == id; });
    if (entry != _deliveryCooldowns.end()) {
        // The old countdown has not been announced yet, so it restarts; one entry per id means one
        // event per cooldown.
        entry->second = data->cooldown;
    } else {
        _deliveryCooldowns.emplace_back(id, data->cooldown);
    }
    PayoutDelivery(*delivery);
}

bool DeliveryManager::IsDeliveryOnCooldown(std::string_view dataID) {
    return GetDeliveryForDataID(dataID) != nullptr;
}

std::int64_t DeliveryManager::GetDeliveryTimeRemaining(std::string_view dataID) {
    const Delivery delivery = GetDeliveryForDataID(dataID);
    return delivery ? GetDeliveryTimeRemaining(*delivery) : 0;
}

std::int64_t DeliveryManager::GetDeliveryTimeRemaining(DeliveryInstance& delivery) {
    const DeliveryData* data = _dataManager->GetDeliveryDataByID(delivery.DataID);
    if (!data) return 0;
    const auto cooldown = static_cast<std::int64_t>(data->cooldown);
    // A cooldown of 90.7 counts as 90: after 30 seconds 60 remain, and after 100 seconds the
    // result is 0 rather than -10.
    return std::max<std::int64_t>(cooldown - TimeManager::SecondsSince(delivery.DeliveryStartTime), 0);
}

QuantityTuple DeliveryManager::GetCostToHurryDelivery(std::string_view dataID) {
    return GameConstants::GetHurryCostForSecondsRemaining(GetDeliveryTimeRemaining(dataID));
}

bool DeliveryManager::CanAffordToHurryDelivery(std::string_view dataID) {
    return _playerManager->HasRequiredItem(GetCostToHurryDelivery(dataID));
}

void DeliveryManager::HurryDelivery(std::string_view dataID) {
    // This shared pointer keeps the record alive for the payout after the world has dropped it.
    const Delivery delivery = GetDeliveryForDataID(dataID);
    if (!delivery) return;
    // One price for the check and the charge.
    const QuantityTuple cost =
        GameConstants::GetHurryCostForSecondsRemaining(GetDeliveryTimeRemaining(*delivery));
    if (!_playerManager->HasRequiredItem(cost)) return;
    _playerManager->RemoveItem(cost);
    // Removal comes before the payout, so an arrival handler no longer finds this record and may
    // buy the delivery again.
    _worldManager->RemoveDeliveryInstance(delivery);
    PayoutDelivery(*delivery);
}

std::vector<std::string> DeliveryManager::GetAllPossibleItemsForDelivery(std::string_view id) {
    std::vector<std::string> possible;
    const DeliveryData* data = _dataManager->GetDeliveryDataByID(id);
    if (!data) {
        Engine::Log::Warning("GetAllPossibleItemsForDelivery: " + std::string(id) + " names no delivery");
        return possible;
    }
    const float level = _playerManager->GetPlayerLevel();
    for (const QuantityTuple& entry : data->items) {
        // The entry's id names a pool here, not an item. The level carries a fraction: at 4.25 an
        // item unlocked at 4.2 is listed and one unlocked at 4.5 is not.
        for (const std::string& itemID : _itemPoolManager->GetItems(entry.id)) {
            const MarketShopData* item = _dataManager->GetMarketShopDataForID(itemID);
            const float unlockLevel = item ? item->levelUnlocked : 0.0f;
            if (level >= unlockLevel && std::find(possible.begin(), possible.end(), itemID) == possible.end())
                possible.push_back(itemID);
        }
    }
    return possible;
}

std::vector<std::string> DeliveryManager::GetAllDeliveriesThatIncludeItem(std::string_view itemID) {
    std::vector<std::string> deliveries;
    // Every call walks the pools of every delivery again, so the cost grows with the whole
    // content; keep it out of per-frame code.
    for (const DeliveryData& data : _dataManager->GetDeliveryData()) {
        const std::vector<std::string> possible = GetAllPossibleItemsForDelivery(data.id);
        if (std::find(possible.begin(), possible.end(), itemID) != possible.end())
            deliveries.push_back(data.id);
    }
    return deliveries;
}

void DeliveryManager::DoTick() {
    _timePassed += Engine::Time::deltaTime();
    if (_timePassed < 1.0f) return;
    // Resetting to zero makes a tick last at least a second: two frames of 0.7 give one tick and
    // lose 0.4. The tick countdowns can therefore lag behind the records' time stamps.
    _timePassed = 0.0f;

    // By index against the live list: the next record moves into the gap, and arrival handlers may
    // change the list.
    auto& deliveries = _worldManager->GetDeliveryInstances();
    for (std::size_t i = 0; i < deliveries.size();) {
        // A copy of the shared pointer, not a reference into the list, because the record is still
        // used after its removal.
        const Delivery delivery = deliveries[i];
        if (!IsDeliveryReady(*delivery)) {
            ++i;
            continue;
        }
        // A record without content data gets here at once, since its remaining time counts as 0.
        if (!_dataManager->GetDeliveryDataByID(delivery->DataID)) {
            Engine::Log::Warning("The saved delivery " + delivery->DataID +
                                 " is no longer in the content: its record is cleared and its contents paid");
        }
        _worldManager->RemoveDeliveryInstance(delivery);
        PayoutDelivery(*delivery);
    }
    // Runs after the records are cleared, so a cooldown that ends in this tick is announced when
    // the expired record is already gone.
    CountDown();
}

void DeliveryManager::CountDown() {
    std::vector<std::pair<std::string, float>> running;
    std::vector<std::string> cooled;
    for (const auto& [id, ticks] : _deliveryCooldowns) {
        // The end is announced one tick after the count runs out: 2 becomes 1, then 0, and the
        // third tick raises the event.
        if (ticks > 0.0f) {
            running.emplace_back(id, ticks - 1.0f);
        } else {
            cooled.push_back(id);
        }
    }
    // The new countdowns stand before anyone hears of the old ones ending, so a handler may buy again.
    _deliveryCooldowns = std::move(running);
    for (const std::string& id : cooled)
        OnDeliveryCooledDown.Raise(id);
}

// Called once per purchase, so the contents are fixed on the record. Draws of the same item are
// merged: 2 and later 1 of one id become a single entry of 3, at the place of the first draw.
std::vector<QuantityTuple> DeliveryManager::GenerateDeliveryItems(const DeliveryData& data) {
    std::vector<QuantityTuple> merged;
    for (const QuantityTuple& entry : data.items) {
        float budget = static_cast<float>(entry.quant);
        for (const QuantityTuple& drawn : _itemPoolManager->GetRandomItemsDawg(entry.id, budget, -1)) {
            auto known = std::find_if(merged.begin(), merged.end(),
                                      [&](const QuantityTuple& item) { return item.id == drawn.id; });
            if (known != merged.end()) {
                known->quant += drawn.quant;
            } else {
                merged.push_back(drawn);
            }
        }
    }
    return merged;
}

DeliveryManager::Delivery DeliveryManager::GetDeliveryForDataID(std::string_view dataID) {
    for (const Delivery& delivery : _worldManager->GetDeliveryInstances()) {
        if (delivery->DataID == dataID) return delivery;
    }
    return nullptr;
}

void DeliveryManager::PayoutDelivery(DeliveryInstance& delivery) {
    // The flag is set before the event, so a handler that leads back here cannot pay the record
    // twice, and it already sees the items in the inventory.
    if (delivery.ItemsGiven) return;
    _playerManager->AddItems(delivery.Items);
    delivery.ItemsGiven = true;
    OnDeliveryArrived.Raise(delivery);
}

bool DeliveryManager::IsDeliveryReady(DeliveryInstance& delivery) {
    // Also true for a record whose id has no content data, which is how DoTick gets rid of it.
    return GetDeliveryTimeRemaining(delivery) <= 0;
}

} // namespace Quillmere::Managers
