#pragma once
// Bulk removal from dictionaries (any map type with find/erase).

#include <vector>

namespace Tarnwick::Extensions {

class DictionaryExtensions {
public:
    // Removes each key in turn; absent keys are skipped.
    template <class Map, class Keys> static void RemoveKeys(Map& dict, const Keys& keys) {
        for (const auto& key : keys)
            dict.erase(key);
    }

    // Removes every entry the predicate accepts. The predicate sees the dictionary unchanged: the keys
    // are collected first and removed afterwards, never while the dictionary is being walked.
    template <class Map, class Predicate> static void RemoveWhere(Map& dict, Predicate func) {
        std::vector<typename Map::key_type> doomed;
        for (const auto& entry : dict) {
            if (func(entry)) doomed.push_back(entry.first);
        }
        for (const auto& key : doomed)
            dict.erase(key);
    }
};

} // namespace Tarnwick::Extensions
