/*
 * Walks a value by its compile-time type and hands it to the writer as a sequence of calls.
 * WriteField recurses through records, shared records, lists and maps down to plain values; a
 * free-form tree goes to WriteTree, which picks its calls by runtime type instead. Both keep the
 * same order: Key before each object member, Element before each array entry, and an End call for
 * every Begin.
 */
#pragma once
// Writing a record's fields to a JSON writer (JsonTextWriter or JsonTreeWriter): keys in field order,
// enums and 64-bit stamps as integers, floats in their shortest form, every field always present,
// a missing shared record written as a default one.

#include <cstdint>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/base/Vec3.h"
#include "engine/io/RecordTraits.h"

namespace Engine::Json {

// A free-form value held by a record, written as it is.
template <class Writer> void WriteTree(Writer& out, const nlohmann::ordered_json& value) {
    using Kind = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Kind::object:
        out.BeginObject();
        for (auto it = value.begin(); it != value.end(); ++it) {
            out.Key(it.key());
            WriteTree(out, *it);
        }
        out.EndObject();
        break;
    case Kind::array:
        out.BeginArray();
        for (const auto& element : value) {
            out.Element();
            WriteTree(out, element);
        }
        out.EndArray();
        break;
    case Kind::string:
        out.String(value.get_ref<const std::string&>());
        break;
    case Kind::boolean:
        out.Bool(value.get<bool>());
        break;
    case Kind::number_integer:
        out.Int(value.get<std::int64_t>());
        break;
    // Kept apart from signed numbers, because values above 2^63 - 1 do not fit in Int.
    case Kind::number_unsigned:
        out.Uint(value.get<std::uint64_t>());
        break;
    case Kind::number_float:
        out.Double(value.get<double>());
        break;
    // Takes null, and also nlohmann's binary and discarded kinds.
    default:
        out.Null();
        break;
    }
}

template <class Writer, class T> void WriteField(Writer& out, const T& value) {
    if constexpr (Record<T>) {
        out.BeginObject();
        value.VisitFields([&](const char* name, const auto& field) {
            out.Key(name);
            WriteField(out, field);
        });
        out.EndObject();
    } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        WriteTree(out, value);
    } else if constexpr (IsSharedRecord<T>::value) {
        // The null itself is not kept: reading this text back into a null pointer creates an
        // object.
        if (value)
            WriteField(out, *value);
        else
            WriteField(out, typename T::element_type{});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        out.BeginObject();
        out.Key("x");
        out.Float(value.x);
        out.Key("y");
        out.Float(value.y);
        out.Key("z");
        out.Float(value.z);
        out.EndObject();
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is an integral type too, so this test must precede the integer branches, or true
        // would be written as a number.
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        // An enum over std::uint8_t holding 3 recurses as that type and ends in Uint(3).
        WriteField(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        // Passed on unwidened: as a plain double, 0.8f would read 0.800000011920929.
        out.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out.Double(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        out.Uint(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        out.BeginArray();
        for (const auto& element : value) {
            out.Element();
            WriteField(out, element);
        }
        out.EndArray();
    } else if constexpr (IsStringMap<T>::value) {
        out.BeginObject();
        // std::map iterates in sorted key order, so equal maps give the same sequence of calls
        // however they were filled.
        for (const auto& [key, element] : value) {
            out.Key(key);
            WriteField(out, element);
        }
        out.EndObject();
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(T) == 0, "type cannot be written as a JSON record field");
    }
}

} // namespace Engine::Json
