#pragma once
// A list of definition records with lookups by id (linear scans; the lists are small). Not saved.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"

namespace Quillmere {

template <class T> class BaseDataItemProvider {
public:
    // The list itself, not a copy.
    const std::vector<T>& GetAllItems() const { return _items; }
    void SetItems(std::vector<T> items) { _items = std::move(items); }

    // The first record with the id, or null.
    const T* GetByID(std::string_view id) const {
        for (const auto& item : _items) {
            if (item.id == id) return &item;
        }
        return nullptr;
    }
    std::vector<std::string> GetAllItemIDs() const {
        std::vector<std::string> ids;
        ids.reserve(_items.size());
        for (const auto& item : _items)
            ids.push_back(item.id);
        return ids;
    }
    // Uniform over the list; null (or "") when it is empty.
    const T* GetRandomItem() const {
        if (_items.empty()) return nullptr;
        return &_items[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_items.size())))];
    }
    std::string GetRandomItemID() const {
        const T* item = GetRandomItem();
        return item ? item->id : std::string();
    }

private:
    std::vector<T> _items;
};

} // namespace Quillmere
