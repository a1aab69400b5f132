#pragma once
// The pure id-to-kind rule, shared by the data manager and the economy's resource manager.

#include <string>
#include <string_view>

#include "core/data/ItemType.h"

namespace Quillmere {

class ItemIdResolver {
public:
    // The first character, the second when there is one, and the third when it is not a decimal digit:
    // "_S001" -> "_S", "_SC" -> "_SC", "_X015" -> "_X", "_XP" -> "_XP".
    static std::string GetPrefix(std::string_view id);
    // The kind of the prefix; an unknown prefix (or an empty id) throws std::invalid_argument with the id
    // followed by " is not a valid item identifier".
    static ItemType GetItemTypeFromID(std::string_view id);
    // The kind, or Invalid instead of the error (for content checks and guards).
    static ItemType TryGetItemTypeFromID(std::string_view id);
};

} // namespace Quillmere
