#pragma once
// Bulk insertion into sets (any set type with insert).

namespace Tarnwick::Extensions {

class HashsetExtensions {
public:
    // Adds each item in turn; items already present are skipped.
    template <class Set, class Items> static void AddRange(Set& set, const Items& items) {
        for (const auto& item : items)
            set.insert(item);
    }
};

} // namespace Tarnwick::Extensions
