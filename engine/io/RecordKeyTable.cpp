/*
 * Fills the hash slots that Find probes, storing each field's index plus one under its name.
 */
#include "engine/io/RecordKeyTable.h"

#include <bit>

namespace Engine::Json {

RecordKeyTable::RecordKeyTable(std::vector<std::string_view> names) : _names(std::move(names)) {
    // Three names give bit_ceil(7) = 8 slots; a power of two lets _mask replace a modulo.
    _slots.assign(std::bit_ceil(2 * _names.size() + 1), 0);
    _mask = _slots.size() - 1;
    for (std::size_t i = 0; i < _names.size(); ++i) {
        std::size_t slot = Hash(_names[i]) & _mask;
        while (_slots[slot] != 0)
            slot = (slot + 1) & _mask;
        _slots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

} // namespace Engine::Json
