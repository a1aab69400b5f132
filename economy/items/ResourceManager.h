#pragma once
// Questions about an item id answered from the id alone: its kind (by the prefix rule the data manager
// shares), whether it is one of the four spendable currencies, its kind's display colour and its
// numeric code.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/ItemType.h"
#include "engine/base/Colour.h"

namespace Quillmere {

class ResourceManager {
public:
    // An unknown prefix (or an empty id) throws std::invalid_argument with the id followed by
    // " is not a valid item identifier".
    static ItemType GetItemTypeFromID(std::string_view id);
    // "_SC", "_BC", "_HC" and "_NC" by kind; not "_EC". Throws as GetItemTypeFromID.
    static bool IsItemCurrency(std::string_view id);
    // The kind's colour from the game's colour table; transparent black for a kind without an entry
    // (accessories, pools) or whose text does not parse.
    static Engine::Colour GetColorForItemType(ItemType itemType);
    static Engine::Colour GetColourForItemID(std::string_view id);
    // Every decimal digit of the id, in order: "_B004" -> "004", "_XP" -> "".
    static std::string GetCodeFromID(std::string_view id);
    // The code as a number ("_A099" -> 99); an id without digits, or whose digits overflow 32 bits,
    // throws std::invalid_argument.
    static std::int32_t GetNumberFromID(std::string_view id);
};

} // namespace Quillmere
