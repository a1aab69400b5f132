#pragma once
// A text-keyed dictionary stored as a list of pair records in insertion order, so that it survives the
// plain-record JSON reader and writer. Lookups scan from the start and the earliest pair wins; only
// SetValue keeps keys unique (AddKeyValue appends without looking).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"
#include "shared/lists/SerializableKeyValuePair.h"

namespace Tarnwick::Lists {

template <class T, class TPair = SerializableKeyValuePair<T>> class SerializableDictionary {
public:
    SerializableDictionary() = default;

    // Reading.
    T GetValue(std::string_view key) const {
        const TPair* pair = Find(key);
        return pair ? pair->V : T{};
    }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Count() const { return _dict.size(); }
    const std::string& GetItem(std::size_t index) const { return _dict.at(index).K; } // the key at index

    // Changing.
    void SetValue(std::string_view key, T value) {
        if (TPair* pair = Find(key)) {
            pair->V = std::move(value);
        } else {
            AddKeyValue(key, std::move(value));
        }
    }
    void AddKeyValue(std::string_view key, T value) {
        TPair pair;
        pair.K = std::string(key);
        pair.V = std::move(value);
        _dict.push_back(std::move(pair));
    }
    void RemoveKey(std::string_view key) {
        for (auto it = _dict.begin(); it != _dict.end(); ++it) {
            if (it->K == key) {
                _dict.erase(it);
                return;
            }
        }
    }
    void Clear() { _dict.clear(); }

    // Overwrites the pairs from JSON text; a malformed text is logged and changes nothing.
    bool LoadJson(std::string_view json) {
        std::string error;
        if (Engine::Json::FromJsonOverwrite(json, *this, &error)) return true;
        Engine::Log::Warning("SerializableDictionary.LoadJson failed: " + error);
        return false;
    }

    ROOSTEL_RECORD(SerializableDictionary, _dict)

private:
    const TPair* Find(std::string_view key) const {
        for (const TPair& pair : _dict) {
            if (pair.K == key) return &pair;
        }
        return nullptr;
    }
    TPair* Find(std::string_view key) {
        return const_cast<TPair*>(static_cast<const SerializableDictionary*>(this)->Find(key));
    }

    std::vector<TPair> _dict;
};

using SerializableIntDictionary = SerializableDictionary<int, SerializableKeyIntPair>;
using SerializableStringDictionary = SerializableDictionary<std::string, SerializableKeyStringPair>;

} // namespace Tarnwick::Lists
