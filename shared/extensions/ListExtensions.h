#pragma once
// List helpers: popping, uniform random picks, unique random picks, shuffling and joining into text.
// Random draws use the engine's shared uniform source. Main thread only.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "shared/extensions/DefaultValue.h"
#include "shared/extensions/TextOf.h"
#include "shared/extensions/UniqueRandomSequence.h"

namespace Tarnwick::Extensions {

class ListExtensions {
public:
    // Emptiness: true for a null pointer or an empty sequence.
    template <class Range> static bool IsNullOrEmpty(const Range* enumerable) {
        return enumerable == nullptr || IsNullOrEmpty(*enumerable);
    }
    template <class Range> static bool IsNullOrEmpty(const Range& enumerable) {
        return std::begin(enumerable) == std::end(enumerable);
    }

    // Popping. Pop throws std::out_of_range for an index outside the list and removes nothing.
    template <class T> static T Pop(std::vector<T>& list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            throw std::out_of_range("Index was out of range.");
        }
        T item = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return item;
    }

    // The first item (from index 0) the predicate accepts, removed; the empty value and no change when none
    // does.
    template <class T, class Predicate>
    static T PopFirstOrDefault(std::vector<T>& list, Predicate predicate) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (predicate(list[i])) return Pop(list, static_cast<int>(i));
        }
        return DefaultValue<T>();
    }

    // The empty value (DefaultValue) for an empty list.
    template <class T> static T PopRandom(std::vector<T>& list) {
        if (list.empty()) return DefaultValue<T>();
        return Pop(list, RandomIndex(list.size()));
    }

    // Throws std::invalid_argument("List is empty.") for an empty list.
    template <class T> static T PopRandomStruct(std::vector<T>& list) {
        if (list.empty()) throw std::invalid_argument("List is empty.");
        return Pop(list, RandomIndex(list.size()));
    }

    // Random picks; the list is not changed. The empty value for an empty list.
    template <class T> static T RandomItem(const std::vector<T>& itemList) {
        if (itemList.empty()) return DefaultValue<T>();
        return itemList[static_cast<std::size_t>(RandomIndex(itemList.size()))];
    }
    template <class Range> static auto RandomItem(const Range& itemList) {
        using T = std::decay_t<decltype(*std::begin(itemList))>;
        return RandomItem(std::vector<T>(std::begin(itemList), std::end(itemList)));
    }

    // `count` items at distinct positions; every item once in list order when `count` reaches the size.
    // The sequence refers to `itemList`, which must outlive it.
    template <class T>
    static UniqueRandomSequence<T> UniqueRandomItems(const std::vector<T>& itemList, int count) {
        return UniqueRandomSequence<T>(itemList, count);
    }

    // A new list with the same items in a uniformly random order; `deckList` is not changed.
    template <class T> static std::vector<T> Shuffle(const std::vector<T>& deckList) {
        std::vector<T> deck = deckList;
        for (std::size_t i = deck.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(i)));
            std::swap(deck[i - 1], deck[j]);
        }
        return deck;
    }

    // Each element's text joined by `separator`; "" for an empty collection.
    template <class Range> static std::string ToString(const Range& collection, std::string_view separator) {
        std::string text;
        bool first = true;
        for (const auto& element : collection) {
            if (!first) text += separator;
            text += TextOf(element);
            first = false;
        }
        return text;
    }

private:
    static int RandomIndex(std::size_t size) { return Engine::Random::Range(0, static_cast<int>(size)); }
};

} // namespace Tarnwick::Extensions
