#pragma once
// The field index of a key in one record type, in constant time. Built once per record type from its
// field list, on the first read of the type.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::Json {

class RecordKeyTable {
public:
    static constexpr int kNotFound = -1;

    template <class T> static const RecordKeyTable& Of(const T& record) {
        static const RecordKeyTable table = [&] {
            std::vector<std::string_view> names;
            record.VisitFields([&](const char* name, const auto&) { names.emplace_back(name); });
            return RecordKeyTable(std::move(names));
        }();
        return table;
    }

    std::size_t Size() const { return _names.size(); }
    // Lookup. `expected` is tried first: keys written by a record come in field order.
    int Find(std::string_view key, std::size_t expected) const {
        if (expected < _names.size() && _names[expected] == key) return static_cast<int>(expected);
        for (std::size_t slot = Hash(key) & _mask; _slots[slot] != 0; slot = (slot + 1) & _mask) {
            if (_names[_slots[slot] - 1] == key) return _slots[slot] - 1;
        }
        return kNotFound;
    }

private:
    explicit RecordKeyTable(std::vector<std::string_view> names);

    static std::uint32_t Hash(std::string_view key) {
        std::uint32_t hash = 2166136261u; // FNV-1a
        for (char c : key)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return hash;
    }

    std::vector<std::string_view> _names; // in field order
    std::vector<std::uint32_t> _slots;    // open addressing, at most half full: field index + 1, 0 is empty
    std::size_t _mask = 0;
};

} // namespace Engine::Json
