#pragma once
// Counted item ids in a saved list; declared for its layout, nothing in the game creates one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace Quillmere {

struct StoredItemInstance {
    std::string ID;
    std::int32_t Quantity = 0;
    ROOSTEL_RECORD(StoredItemInstance, ID, Quantity)
};

struct StoredItemInstanceProvider {
    std::vector<StoredItemInstance> Items;

    StoredItemInstance* GetByItemID(std::string_view id);
    std::vector<StoredItemInstance>& GetAllItems() { return Items; }
    // A missing id gets a record of 1; an existing one gains 1.
    void IncrementForID(std::string_view id);
    // Loses 1; the record goes when it reaches 0 or less. A missing id changes nothing.
    void DecrementForID(std::string_view id);
    // Sets an existing record's quantity; a missing id is not added.
    void SetForID(std::string_view id, std::int32_t amount);

    ROOSTEL_RECORD(StoredItemInstanceProvider, Items)
};

} // namespace Quillmere
