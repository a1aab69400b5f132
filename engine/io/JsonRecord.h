#pragma once
// Plain records <-> JSON. A record lists its fields once with ROOSTEL_RECORD (or ROOSTEL_RECORD_DERIVED,
// which puts the base's fields first). Writing: keys in field order, enums and 64-bit stamps as integers,
// floats in their shortest form, every field always present. Reading over an existing record: present
// keys replace fields, missing keys keep them, lists are replaced whole, unknown keys are ignored.
// A text written by ToJson and read back writes again to the same bytes.
//
//   struct PlantInstance : BaseInstance {
//       std::int64_t PlantedAt = 0;
//       std::vector<std::string> Harvests;
//       ROOSTEL_RECORD_DERIVED(PlantInstance, BaseInstance, PlantedAt, Harvests)
//   };

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Vec3.h"

namespace Engine::Json {

using Value = nlohmann::ordered_json;

// Raised inside a read when a value has the wrong JSON type; the public readers turn it into false.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
concept Record = requires(T& t, const T& c) {
    t.VisitFields([](const char*, auto&) {});
    c.VisitFields([](const char*, const auto&) {});
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Shared records keep their identity in memory (lists of saved objects); in JSON they are plain records.
template <class T>
struct IsSharedRecord : std::false_type {};
template <class T>
struct IsSharedRecord<std::shared_ptr<T>> : std::bool_constant<Record<T>> {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// The double whose shortest text equals the float's shortest text, so 0.8f is written as 0.8.
inline double ShortestFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

template <class T>
Value ToValue(const T& value);
template <class T>
void ReadValue(const Value& json, T& value, std::string_view path);

template <class T>
Value ToValue(const T& value) {
    if constexpr (Record<T>) {
        Value object = Value::object();
        value.VisitFields([&](const char* name, const auto& field) { object[name] = ToValue(field); });
        return object;
    } else if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if constexpr (IsSharedRecord<T>::value) {
        return value ? ToValue(*value) : ToValue(typename T::element_type{});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        Value object = Value::object();
        object["x"] = ShortestFloat(value.x);
        object["y"] = ShortestFloat(value.y);
        object["z"] = ShortestFloat(value.z);
        return object;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return Value(ShortestFloat(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Value(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(value);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Value array = Value::array();
        for (const auto& element : value) array.push_back(ToValue(element));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        Value object = Value::object();
        for (const auto& [key, element] : value) object[key] = ToValue(element);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "type cannot be written as a JSON record field");
    }
}

// A whole number that Int can hold: converting any other double to Int is undefined.
template <class Int> bool IsWholeNumberOf(double number) {
    if (std::trunc(number) != number) return false; // fractions, and NaN
    const double limit = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    return number < limit && number >= (std::is_signed_v<Int> ? -limit : 0.0);
}

[[noreturn]] inline void WrongType(std::string_view path, std::string_view wanted) {
    throw RecordError("\"" + std::string(path) + "\" is not " + std::string(wanted));
}

template <class T>
void ReadValue(const Value& json, T& value, std::string_view path) {
    if constexpr (Record<T>) {
        if (json.is_null()) {
            value = T{};
            return;
        }
        if (!json.is_object()) WrongType(path, "an object");
        value.VisitFields([&](const char* name, auto& field) {
            auto it = json.find(name);
            if (it != json.end()) ReadValue(*it, field, std::string(path) + "." + name);
        });
    } else if constexpr (std::is_same_v<T, Value>) {
        value = json;
    } else if constexpr (IsSharedRecord<T>::value) {
        // A fresh object: reading never changes a record that someone else may share.
        auto fresh = value ? std::make_shared<typename T::element_type>(*value)
                           : std::make_shared<typename T::element_type>();
        ReadValue(json, *fresh, path);
        value = std::move(fresh);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (json.is_null()) {
            value = Vec3{};
            return;
        }
        if (!json.is_object()) WrongType(path, "an object");
        for (auto [name, field] : {std::pair{"x", &value.x}, std::pair{"y", &value.y}, std::pair{"z", &value.z}}) {
            auto it = json.find(name);
            if (it != json.end()) ReadValue(*it, *field, std::string(path) + "." + name);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) value = json.get<bool>();
        else if (json.is_number_integer()) value = json.get<std::int64_t>() != 0;
        else WrongType(path, "a boolean");
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Int = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        if (json.is_number_integer()) {
            value = static_cast<T>(json.get<Int>());
        } else if (json.is_number_float() && IsWholeNumberOf<Int>(json.get<double>())) {
            value = static_cast<T>(static_cast<Int>(json.get<double>()));
        } else {
            WrongType(path, "an integer");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) WrongType(path, "a number");
        value = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_null()) value.clear();
        else if (json.is_string()) value = json.get<std::string>();
        else WrongType(path, "a string");
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) {
            value.clear();
            return;
        }
        if (!json.is_array()) WrongType(path, "an array");
        T fresh;
        fresh.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            ReadValue(json[i], element, std::string(path) + "[" + std::to_string(i) + "]");
            fresh.push_back(std::move(element));
        }
        value = std::move(fresh);
    } else if constexpr (IsStdArray<T>::value) {
        // A fixed-size array keeps its size: surplus entries are ignored, missing ones take the default.
        if (json.is_null()) {
            value = T{};
            return;
        }
        if (!json.is_array()) WrongType(path, "an array");
        T fresh{};
        for (std::size_t i = 0; i < fresh.size() && i < json.size(); ++i) {
            ReadValue(json[i], fresh[i], std::string(path) + "[" + std::to_string(i) + "]");
        }
        value = fresh;
    } else if constexpr (IsStringMap<T>::value) {
        if (json.is_null()) {
            value.clear();
            return;
        }
        if (!json.is_object()) WrongType(path, "an object");
        T fresh;
        for (auto it = json.begin(); it != json.end(); ++it) {
            ReadValue(it.value(), fresh[it.key()], std::string(path) + "." + it.key());
        }
        value = std::move(fresh);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read as a JSON record field");
    }
}

// Writing.
template <Record T>
std::string ToJson(const T& record, bool prettyPrint = false) {
    return ToValue(record).dump(prettyPrint ? 4 : -1);
}

// Reading over an existing record. On failure the record is left exactly as it was, `error` (when
// given) says why, and the result is false.
template <Record T>
bool FromValueOverwrite(const Value& json, T& record, std::string* error = nullptr) {
    try {
        T copy = record;
        ReadValue(json, copy, "$");
        record = std::move(copy);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

template <Record T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
    Value json = Value::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = "not valid JSON";
        return false;
    }
    if (!json.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    return FromValueOverwrite(json, record, error);
}

// Reading into a new record; nothing when the text is not a valid record.
template <Record T>
std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    T record{};
    if (!FromJsonOverwrite(text, record, error)) return std::nullopt;
    return record;
}

} // namespace Engine::Json

// Field-list machinery: ROOSTEL_RECORD(Type, field...) and ROOSTEL_RECORD_DERIVED(Type, Base, field...).
#define ROOSTEL_RECORD_PARENS ()
#define ROOSTEL_RECORD_EXPAND(...) ROOSTEL_RECORD_EXPAND4(ROOSTEL_RECORD_EXPAND4(ROOSTEL_RECORD_EXPAND4(ROOSTEL_RECORD_EXPAND4(__VA_ARGS__))))
#define ROOSTEL_RECORD_EXPAND4(...) ROOSTEL_RECORD_EXPAND3(ROOSTEL_RECORD_EXPAND3(ROOSTEL_RECORD_EXPAND3(ROOSTEL_RECORD_EXPAND3(__VA_ARGS__))))
#define ROOSTEL_RECORD_EXPAND3(...) ROOSTEL_RECORD_EXPAND2(ROOSTEL_RECORD_EXPAND2(ROOSTEL_RECORD_EXPAND2(ROOSTEL_RECORD_EXPAND2(__VA_ARGS__))))
#define ROOSTEL_RECORD_EXPAND2(...) ROOSTEL_RECORD_EXPAND1(ROOSTEL_RECORD_EXPAND1(ROOSTEL_RECORD_EXPAND1(ROOSTEL_RECORD_EXPAND1(__VA_ARGS__))))
#define ROOSTEL_RECORD_EXPAND1(...) __VA_ARGS__
#define ROOSTEL_RECORD_FOR_EACH(macro, ...) __VA_OPT__(ROOSTEL_RECORD_EXPAND(ROOSTEL_RECORD_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ROOSTEL_RECORD_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(ROOSTEL_RECORD_FOR_EACH_AGAIN ROOSTEL_RECORD_PARENS(macro, __VA_ARGS__))
#define ROOSTEL_RECORD_FOR_EACH_AGAIN() ROOSTEL_RECORD_FOR_EACH_HELPER
#define ROOSTEL_RECORD_VISIT_ONE(field) visit(#field, field);

#define ROOSTEL_RECORD(Type, ...)                                                                            \
    template <class Visitor>                                                                                 \
    void VisitFields(Visitor&& visit) {                                                                      \
        ROOSTEL_RECORD_FOR_EACH(ROOSTEL_RECORD_VISIT_ONE, __VA_ARGS__)                                       \
    }                                                                                                        \
    template <class Visitor>                                                                                 \
    void VisitFields(Visitor&& visit) const {                                                                \
        ROOSTEL_RECORD_FOR_EACH(ROOSTEL_RECORD_VISIT_ONE, __VA_ARGS__)                                       \
    }

#define ROOSTEL_RECORD_DERIVED(Type, Base, ...)                                                              \
    template <class Visitor>                                                                                 \
    void VisitFields(Visitor&& visit) {                                                                      \
        Base::VisitFields(visit);                                                                            \
        ROOSTEL_RECORD_FOR_EACH(ROOSTEL_RECORD_VISIT_ONE, __VA_ARGS__)                                       \
    }                                                                                                        \
    template <class Visitor>                                                                                 \
    void VisitFields(Visitor&& visit) const {                                                                \
        Base::VisitFields(visit);                                                                            \
        ROOSTEL_RECORD_FOR_EACH(ROOSTEL_RECORD_VISIT_ONE, __VA_ARGS__)                                       \
    }
