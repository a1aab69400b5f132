/*
 * Keeps an integer count per string key as a list of pairs, found by linear search. Increment
 * creates a pair on the first positive count, adjusts it afterwards and removes it at zero,
 * raising an added or removed event along the way.
 */
#include "shared/lists/ObservableListItemCount.h"

#include <string>

namespace Tarnwick::Lists {

int ObservableListItemCount::IndexOfKey(std::string_view key) const {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].K == key) return static_cast<int>(i);
    }
    return -1;
}

const SerializableKeyIntPair* ObservableListItemCount::GetPair(std::string_view key) const {
    int index = IndexOfKey(key);
    return index < 0 ? nullptr : &_items[static_cast<std::size_t>(index)];
}

int ObservableListItemCount::GetCount(std::string_view key) const {
    const SerializableKeyIntPair* pair = GetPair(key);
    return pair ? pair->V : 0;
}

bool ObservableListItemCount::Increment(std::string_view key, int count) {
    int index = IndexOfKey(key);
    if (index < 0) {
        if (count <= 0) return false;
        Add(SerializableKeyIntPair(std::string(key), count));
        return true;
    }
    SerializableKeyIntPair& pair = _items[static_cast<std::size_t>(index)];
    if (count >= 0) {
        pair.V += count;
        TriggerOnItemAdded(pair);
        return true;
    }
    // Taking away more than is there changes nothing: 3 with a count of -5 is refused.
    if (pair.V < -count) return false;
    pair.V += count;
    // RemoveAt raises the removal event itself, so only a pair that stays needs the explicit one.
    if (pair.V != 0) {
        TriggerOnItemRemoved(pair);
    } else {
        RemoveAt(index);
    }
    return true;
}

} // namespace Tarnwick::Lists
