#pragma once
// A text key and a value as a plain record, so that the record reader and writer can carry dictionaries
// as lists of pairs.

#include <string>
#include <utility>

#include "engine/io/JsonRecord.h"
#include "shared/extensions/TextOf.h"

namespace Tarnwick::Lists {

template <class T> struct SerializableKeyValuePair {
    std::string K;
    T V{};

    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(std::string key, T value) : K(std::move(key)), V(std::move(value)) {}

    std::string ToString() const { return "K:" + K + ",V:" + TextOf(V); }
    bool operator==(const SerializableKeyValuePair&) const = default;

    ROOSTEL_RECORD(SerializableKeyValuePair, K, V)
};

struct SerializableKeyIntPair : SerializableKeyValuePair<int> {
    using SerializableKeyValuePair<int>::SerializableKeyValuePair;
};

struct SerializableKeyStringPair : SerializableKeyValuePair<std::string> {
    using SerializableKeyValuePair<std::string>::SerializableKeyValuePair;
};

} // namespace Tarnwick::Lists
