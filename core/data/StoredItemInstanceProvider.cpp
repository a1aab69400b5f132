/*
 * Keeps a count per id in a vector, with each change starting from a linear search for the first
 * matching record.
 */
#include "core/data/StoredItemInstanceProvider.h"

#include <algorithm>

namespace Quillmere {

StoredItemInstance* StoredItemInstanceProvider::GetByItemID(std::string_view id) {
    auto it = std::find_if(Items.begin(), Items.end(),
                           [&](const StoredItemInstance& item) { return item.ID == id; });
    return it == Items.end() ? nullptr : &*it;
}

void StoredItemInstanceProvider::IncrementForID(std::string_view id) {
    if (StoredItemInstance* item = GetByItemID(id)) {
        ++item->Quantity;
    } else {
        // Growing the vector can move its records, so pointers from earlier GetByItemID calls must
        // not be used afterwards.
        Items.push_back({std::string(id), 1});
    }
}

void StoredItemInstanceProvider::DecrementForID(std::string_view id) {
    StoredItemInstance* item = GetByItemID(id);
    if (!item) return;
    // Pointer minus Data() gives the index to erase.
    if (--item->Quantity <= 0) Items.erase(Items.begin() + (item - Items.data()));
}

void StoredItemInstanceProvider::SetForID(std::string_view id, std::int32_t amount) {
    // An amount of 0 stays as a record; only DecrementForID erases.
    if (StoredItemInstance* item = GetByItemID(id)) item->Quantity = amount;
}

} // namespace Quillmere
