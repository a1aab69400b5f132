#pragma once
// A saved list of world objects of one kind, with lookups by instance id and definition id. Entries are
// shared so that the list and the entity that shows a record hold the very same object.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

template <class T> struct ItemInstanceProvider {
    std::vector<std::shared_ptr<T>> Items;

    // Adding and removing. Both answer the argument; adding skips an object already in the list
    // (identity, not equal content), removing takes the first occurrence.
    std::shared_ptr<T> AddInstance(std::shared_ptr<T> instance) {
        if (instance && std::find(Items.begin(), Items.end(), instance) == Items.end())
            Items.push_back(instance);
        return instance;
    }
    std::shared_ptr<T> RemoveInstance(std::shared_ptr<T> instance) {
        auto it = std::find(Items.begin(), Items.end(), instance);
        if (it != Items.end()) Items.erase(it);
        return instance;
    }
    // The removed instance, or null when no instance has the id.
    std::shared_ptr<T> RemoveInstanceForUniqueID(std::string_view instanceId) {
        auto it = FindFirst([&](const T& item) { return item.InstanceID == instanceId; });
        if (it == Items.end()) return nullptr;
        std::shared_ptr<T> removed = *it;
        Items.erase(it);
        return removed;
    }

    // Lookups: the first match in list order, or null.
    std::shared_ptr<T> GetByUniqueID(std::string_view instanceId) const {
        auto it = FindFirst([&](const T& item) { return item.InstanceID == instanceId; });
        return it == Items.end() ? nullptr : *it;
    }
    std::shared_ptr<T> GetByDataID(std::string_view dataId) const {
        auto it = FindFirst([&](const T& item) { return item.DataID == dataId; });
        return it == Items.end() ? nullptr : *it;
    }
    std::vector<std::string> GetAllUniqueIDs() const {
        std::vector<std::string> ids;
        ids.reserve(Items.size());
        for (const auto& item : Items)
            ids.push_back(item->InstanceID);
        return ids;
    }
    // Uniform over the list; nothing (after logging an error) when it is empty.
    std::optional<std::string> GetRandomUniqueID() const {
        if (Items.empty()) {
            Engine::Log::Error("No item instances in DB");
            return std::nullopt;
        }
        return Items[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(Items.size())))]
            ->InstanceID;
    }

    ROOSTEL_RECORD(ItemInstanceProvider, Items)

private:
    template <class Predicate> auto FindFirst(Predicate matches) const {
        return std::find_if(Items.begin(), Items.end(),
                            [&](const std::shared_ptr<T>& item) { return item && matches(*item); });
    }
};

} // namespace Quillmere
