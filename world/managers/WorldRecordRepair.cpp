#include "world/managers/WorldRecordRepair.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "world/entities/PlantEntity.h"

namespace Quillmere {
namespace {

void Warn(int count, const std::string& what) {
    if (count > 0)
        Engine::Log::Warning("The loaded world " + what + " (" + std::to_string(count) + "): repaired");
}

// Counts below 0 become 0 and the entries of one id become one, in the place of the first.
void RepairItems(std::vector<QuantityTuple>& items, int& negative, int& repeated) {
    std::vector<QuantityTuple> merged;
    for (QuantityTuple& item : items) {
        if (item.quant < 0) {
            ++negative;
            item.quant = 0;
        }
        auto same = std::find_if(merged.begin(), merged.end(),
                                 [&](const QuantityTuple& m) { return m.id == item.id; });
        if (same == merged.end()) {
            merged.push_back(std::move(item));
            continue;
        }
        ++repeated;
        const std::int64_t sum = std::int64_t{same->quant} + item.quant;
        same->quant =
            static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    }
    items = std::move(merged);
}

// A record whose identity an earlier one of the list holds gets a new identity: both are kept.
template <class T> int RepairIdentities(ItemInstanceProvider<T>& list) {
    std::unordered_set<std::string> seen;
    int repaired = 0;
    for (const auto& record : list.Items) {
        if (!record) continue;
        if (seen.insert(record->InstanceID).second) continue;
        record->InstanceID = Engine::Guid::NewGuidText();
        seen.insert(record->InstanceID);
        ++repaired;
    }
    return repaired;
}

std::int32_t Clamped(std::int32_t value, std::int32_t low, std::int32_t high, int& repaired) {
    const std::int32_t clamped = std::clamp(value, low, high);
    repaired += clamped != value;
    return clamped;
}

} // namespace

void WorldRecordRepair::Repair(WorldInstance& world, std::optional<std::int32_t> maxLevel) {
    PlayerInstance& player = world.PlayerInstance;
    int negative = 0, repeated = 0;
    RepairItems(player.CurrentItems, negative, repeated);
    Warn(negative, "held negative item counts");
    Warn(repeated, "listed an item more than once");

    int level = 0;
    player.Level =
        Clamped(player.Level, 0, maxLevel.value_or(std::numeric_limits<std::int32_t>::max()), level);
    Warn(level, "had a level outside the level table");
    int experience = 0;
    player.Experience = Clamped(player.Experience, 0, std::numeric_limits<std::int32_t>::max(), experience);
    Warn(experience, "held negative experience");

    int charges = 0;
    for (const auto& plant : world.PlantInstances.Items) {
        if (!plant) continue;
        constexpr std::int32_t all = PlantEntity::NUM_DECOR_HARVESTS;
        plant->NumHarvestsCompleted = Clamped(plant->NumHarvestsCompleted, 0, all, charges);
        plant->NumHarvestsWaiting =
            Clamped(plant->NumHarvestsWaiting, 0, all - plant->NumHarvestsCompleted, charges);
    }
    Warn(charges, "had plants with charges beyond their harvests");

    const int identities =
        RepairIdentities(world.BirdInstances) + RepairIdentities(world.FurnitureInstances) +
        RepairIdentities(world.PlantInstances) + RepairIdentities(world.ReservationInstances) +
        RepairIdentities(world.ReviewInstances) + RepairIdentities(world.DeliveryInstances) +
        RepairIdentities(world.AccessorySetInstances);
    Warn(identities, "gave one instance id to several records");
}

} // namespace Quillmere
