#pragma once
// Counts per text key (at most one pair per key while only Increment changes it). An increase raises
// OnItemAdded with the pair, a decrease OnItemRemoved; a count that reaches 0 removes the pair.

#include <string_view>

#include "shared/lists/ObservableListKeyInt.h"

namespace Tarnwick::Lists {

class ObservableListItemCount : public ObservableListKeyInt {
public:
    // Lookup (ordinal key comparison). GetPair answers null when there is none.
    const SerializableKeyIntPair* GetPair(std::string_view key) const;
    bool HasKey(std::string_view key) const { return GetPair(key) != nullptr; }
    int GetCount(std::string_view key) const;

    // False when refused: a new key with a count of 0 or less, or a decrease below 0.
    bool Increment(std::string_view key, int count);

private:
    int IndexOfKey(std::string_view key) const;
};

} // namespace Tarnwick::Lists
