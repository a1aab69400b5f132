#pragma once
// Sells deliveries: chests of items drawn from item pools, bought with "_BC" and paid out at once. Each
// purchase leaves a saved record that blocks buying the same delivery again until its cooldown, counted
// from the record's time stamp on the game clock, has run out; a record can be hurried away with "_HC".
// Ticks, once a second of frame time at most, only after its ordered start.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "core/data/WorldObjectInstances.h"
#include "core/services/TickableManager.h"
#include "engine/base/Event.h"

namespace Quillmere {
class DataManager;
struct DeliveryData;
class ItemPoolManager;
class PlayerManager;
class PrioritizedStartManager;
class WorldManager;
} // namespace Quillmere

namespace Quillmere::Managers {

class DeliveryManager : public TickableManager {
public:
    using Delivery = std::shared_ptr<DeliveryInstance>;

    // Injected: registers for the ordered start at the normal priority; its start step switches
    // ticking on.
    void Initialize(DataManager& dataManager, ItemPoolManager& itemPoolManager, PlayerManager& playerManager,
                    WorldManager& worldManager, PrioritizedStartManager& prioritizedStartManager);

    // Buying. Does nothing while the delivery cools down, or when the player is short (the delivery
    // counter flashes); an id of no delivery is logged and ignored. The price is taken first, then the
    // record is made, OnDeliveryPurchased raised, the countdown set and the contents paid.
    void BeginDelivery(const std::string& id);

    // Cooldowns: a delivery cools down exactly while a record of it exists.
    bool IsDeliveryOnCooldown(std::string_view dataID);
    // Seconds left on the record of the id; 0 without one.
    std::int64_t GetDeliveryTimeRemaining(std::string_view dataID);
    // Seconds left, never below 0, of a cooldown cut to whole seconds; 0 for a delivery no longer in
    // the content, so that its record is cleared.
    std::int64_t
    GetDeliveryTimeRemaining(DeliveryInstance& delivery); // a start ahead of the clock becomes now

    // Hurrying: "_HC" by the seconds left, at least 1 (also without a record).
    QuantityTuple GetCostToHurryDelivery(std::string_view dataID);
    bool CanAffordToHurryDelivery(std::string_view dataID); // flashes the hurry counter when short
    // Takes the price, removes the record and pays what it still owes. Nothing without a record or
    // when short.
    void HurryDelivery(std::string_view dataID);

    // Contents: every item the delivery's pools hold that the player's fractional level has unlocked
    // (an item without a market record from level 0), each once, in pool order.
    std::vector<std::string> GetAllPossibleItemsForDelivery(std::string_view id);
    // The deliveries, in content order, whose possible contents hold the item at the current level.
    std::vector<std::string> GetAllDeliveriesThatIncludeItem(std::string_view itemID);

    // Events.
    Engine::Event<const std::string&> OnDeliveryPurchased;  // the delivery id; the price is gone
    Engine::Event<DeliveryInstance&> OnDeliveryArrived;     // the record, its contents in the inventory
    Engine::Event<const std::string&> OnDeliveryCooledDown; // the delivery id, from the tick countdown

protected:
    // Once at least a second of frame time has gathered (the excess dropped): clears every record whose
    // time is up, paying what it still owes, then counts the countdowns down by one.
    void DoTick() override;

private:
    std::vector<QuantityTuple> GenerateDeliveryItems(const DeliveryData& data);
    Delivery GetDeliveryForDataID(std::string_view dataID);
    // Adds the contents once, however often it runs, and raises OnDeliveryArrived then.
    void PayoutDelivery(DeliveryInstance& delivery);
    bool IsDeliveryReady(DeliveryInstance& delivery);
    void CountDown();

    DataManager* _dataManager = nullptr;
    ItemPoolManager* _itemPoolManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    WorldManager* _worldManager = nullptr;
    // Ticks left per delivery bought in this run, in purchase order; not saved, so only deliveries
    // bought since the start announce their cooldown's end.
    std::vector<std::pair<std::string, float>> _deliveryCooldowns;
    float _timePassed = 0.0f; // seconds of frame time towards the next tick
};

} // namespace Quillmere::Managers
