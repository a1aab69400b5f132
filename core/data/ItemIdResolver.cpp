/*
 * Turns an item id into its kind by cutting off a short prefix and scanning the identifier table
 * for an exact match; the throwing lookup wraps the quiet one.
 */
#include "core/data/ItemIdResolver.h"

#include <stdexcept>

#include "core/data/GameConstants.h"

namespace Quillmere {

std::string ItemIdResolver::GetPrefix(std::string_view id) {
    std::string key(id.substr(0, 2));
    // The size check guards the index: "_S" stays "_S".
    if (id.size() > 2 && (id[2] < '0' || id[2] > '9')) key += id[2];
    return key;
}

ItemType ItemIdResolver::TryGetItemTypeFromID(std::string_view id) {
    const std::string key = GetPrefix(id);
    for (const auto& [prefix, type] : GameConstants::ITEM_TYPE_IDENTIFIERS) {
        if (prefix == key) return type;
    }
    return ItemType::Invalid;
}

ItemType ItemIdResolver::GetItemTypeFromID(std::string_view id) {
    ItemType type = TryGetItemTypeFromID(id);
    if (type == ItemType::Invalid)
        throw std::invalid_argument(std::string(id) + " is not a valid item identifier");
    return type;
}

} // namespace Quillmere
