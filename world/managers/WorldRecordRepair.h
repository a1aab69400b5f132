#pragma once
// What a loaded world may hold that no play could have made: negative item counts, a level or
// experience outside the level table, a plant with more charges than it has, one identity on several
// records of a list, an item listed twice. The game would keep and save them as they are; Repair puts
// them right in place, with one warning per kind of repair. A world this game saved needs none.

#include <cstdint>
#include <optional>

#include "core/data/WorldInstance.h"

namespace Quillmere {

class WorldRecordRepair {
public:
    // `maxLevel`: the top level of the table; nothing when there is no table (levels are then kept).
    static void Repair(WorldInstance& world, std::optional<std::int32_t> maxLevel);
};

} // namespace Quillmere
