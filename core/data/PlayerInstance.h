#pragma once
// The player's saved record: inventory, level, tutorial progress, purchases, tasks and unlocks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/data/BaseDataItem.h"
#include "core/data/QuantityTuple.h"
#include "core/data/TaskData.h"

namespace Quillmere {

// Per-species counters of the bird collection; "id" is the species or VIP id.
struct BirdCollectionData : BaseDataItem {
    std::int32_t VisitCount = 0;
    std::int32_t StarCount = 0;

    const char* TypeName() const override { return "BirdCollectionData"; }
    ROOSTEL_RECORD_DERIVED(BirdCollectionData, BaseDataItem, VisitCount, StarCount)
};

struct PlayerInstance {
    std::int64_t TimeCheated = 0; // seconds added to the clock by the time-skip cheat
    std::int32_t PhotosTaken = 0;
    std::vector<QuantityTuple> CurrentItems; // currencies included
    std::vector<std::string> CompletedTutorialSteps;
    std::int32_t Level = 0;
    std::int32_t Experience = 0;
    std::int32_t TasksCreated = 0;
    std::vector<QuantityTuple> AdvertPurchases;    // campaign id and times bought
    std::vector<QuantityTuple> FurniturePurchases; // furniture id and times bought
    std::vector<QuantityTuple> SKUPurchases;       // store product id and times bought
    std::vector<float> GuestSatisfactions;
    std::vector<std::string> UnlockedTreeSlots;
    std::vector<std::string> DiscoveredBirds;
    std::vector<Quillmere::BirdCollectionData> BirdCollectionData;
    std::vector<SuperTask> CurrentTasks;
    std::vector<std::string> RewardsToClaim;
    std::int64_t lastReservationTimestamp = 0;
    std::int64_t LastShopFyberAdTimestamp = -1; // -1: never
    std::vector<std::string> UnlockedAccessories;
    std::vector<std::string> GrantedTransactionIDs; // store purchases granted, so none is granted twice

    // In memory only: set by the save upgrade that completes every tutorial.
    bool ForceCompleteAllTutorials = false;

    PlayerInstance();
    // The start of the current run (the game clock at construction).
    std::int64_t GameStartTimeStamp() const { return _gameStartTimeStamp; }

    // The clock read at construction; the game clock installs itself here, the default is UTC seconds.
    static void SetTimeStampSource(std::function<std::int64_t()> source);

    ROOSTEL_RECORD(PlayerInstance, TimeCheated, PhotosTaken, CurrentItems, CompletedTutorialSteps, Level,
                   Experience, TasksCreated, AdvertPurchases, FurniturePurchases, SKUPurchases,
                   GuestSatisfactions, UnlockedTreeSlots, DiscoveredBirds, BirdCollectionData, CurrentTasks,
                   RewardsToClaim, lastReservationTimestamp, LastShopFyberAdTimestamp, UnlockedAccessories,
                   GrantedTransactionIDs)

private:
    std::int64_t _gameStartTimeStamp = 0;
};

} // namespace Quillmere
