#pragma once
// Plain records <-> JSON. A record lists its fields once with ROOSTEL_RECORD (or ROOSTEL_RECORD_DERIVED,
// which puts the base's fields first). Writing: keys in field order, enums and 64-bit stamps as integers,
// floats in their shortest form, every field always present. Reading over an existing record: present
// keys replace fields, missing keys keep them, lists are replaced whole, unknown keys are ignored.
// A text written by ToJson and read back writes again to the same bytes. Texts are written and read
// directly (simdjson parses); ToValue and FromValueOverwrite serve code that holds an nlohmann value.
//
//   struct PlantInstance : BaseInstance {
//       std::int64_t PlantedAt = 0;
//       std::vector<std::string> Harvests;
//       ROOSTEL_RECORD_DERIVED(PlantInstance, BaseInstance, PlantedAt, Harvests)
//   };

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/JsonDocument.h"
#include "engine/io/JsonTextWriter.h"
#include "engine/io/JsonTreeWriter.h"
#include "engine/io/RecordError.h"
#include "engine/io/RecordReader.h"
#include "engine/io/RecordTraits.h"
#include "engine/io/RecordWriter.h"
#include "engine/io/TreeNode.h"

namespace Engine::Json {

// Writing.
template <Record T> std::string ToJson(const T& record, bool prettyPrint = false) {
    static thread_local std::size_t lastSize = 0; // texts of one record type are alike in size
    JsonTextWriter out(prettyPrint, lastSize + lastSize / 8);
    WriteField(out, record);
    std::string text = out.Take();
    lastSize = text.size();
    return text;
}

template <class T> Value ToValue(const T& value) {
    JsonTreeWriter out;
    WriteField(out, value);
    return out.Take();
}

// Reading over an existing record. On failure the record is left exactly as it was, `error` (when
// given) says why, and the result is false.
template <class Node, Record T> bool ReadOverwrite(const Node& json, T& record, std::string* error) {
    RecordUndoLog undo;
    try {
        ReadRecord(json, record, RecordPath::Root(), &undo);
        return true;
    } catch (const std::exception& e) {
        undo.Restore();
        if (error) *error = e.what();
        return false;
    }
}

template <Record T> bool FromValueOverwrite(const Value& json, T& record, std::string* error = nullptr) {
    return ReadOverwrite(TreeNode(json), record, error);
}

template <Record T> bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const JsonDocument document(text);
    switch (document.GetOutcome()) {
    case JsonDocument::Outcome::Parsed:
        if (document.Root().Kind() != NodeKind::Object) return fail("not a JSON object");
        return ReadOverwrite(document.Root(), record, error);
    case JsonDocument::Outcome::TooDeep:
        return fail("not valid JSON: nested deeper than " + std::to_string(RecordPath::kMaxDepth) +
                    " levels");
    case JsonDocument::Outcome::Refused:
        break;
    }
    // The rare text simdjson refuses that is still JSON (integers beyond 64 bits) is read as before.
    const Value json = Value::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return fail("not valid JSON");
    if (!json.is_object()) return fail("not a JSON object");
    return FromValueOverwrite(json, record, error);
}

// Reading into a new record; nothing when the text is not a valid record.
template <Record T> std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    T record{};
    if (!FromJsonOverwrite(text, record, error)) return std::nullopt;
    return record;
}

} // namespace Engine::Json

// Field-list machinery: ROOSTEL_RECORD(Type, field...) and ROOSTEL_RECORD_DERIVED(Type, Base, field...).
#define ROOSTEL_RECORD_PARENS ()
#define ROOSTEL_RECORD_EXPAND(...)                                                                           \
    ROOSTEL_RECORD_EXPAND4(                                                                                  \
        ROOSTEL_RECORD_EXPAND4(ROOSTEL_RECORD_EXPAND4(ROOSTEL_RECORD_EXPAND4(__VA_ARGS__))))
#define ROOSTEL_RECORD_EXPAND4(...)                                                                          \
    ROOSTEL_RECORD_EXPAND3(                                                                                  \
        ROOSTEL_RECORD_EXPAND3(ROOSTEL_RECORD_EXPAND3(ROOSTEL_RECORD_EXPAND3(__VA_ARGS__))))
#define ROOSTEL_RECORD_EXPAND3(...)                                                                          \
    ROOSTEL_RECORD_EXPAND2(                                                                                  \
        ROOSTEL_RECORD_EXPAND2(ROOSTEL_RECORD_EXPAND2(ROOSTEL_RECORD_EXPAND2(__VA_ARGS__))))
#define ROOSTEL_RECORD_EXPAND2(...)                                                                          \
    ROOSTEL_RECORD_EXPAND1(                                                                                  \
        ROOSTEL_RECORD_EXPAND1(ROOSTEL_RECORD_EXPAND1(ROOSTEL_RECORD_EXPAND1(__VA_ARGS__))))
#define ROOSTEL_RECORD_EXPAND1(...) __VA_ARGS__
#define ROOSTEL_RECORD_FOR_EACH(macro, ...)                                                                  \
    __VA_OPT__(ROOSTEL_RECORD_EXPAND(ROOSTEL_RECORD_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ROOSTEL_RECORD_FOR_EACH_HELPER(macro, a1, ...)                                                       \
    macro(a1) __VA_OPT__(ROOSTEL_RECORD_FOR_EACH_AGAIN ROOSTEL_RECORD_PARENS(macro, __VA_ARGS__))
#define ROOSTEL_RECORD_FOR_EACH_AGAIN() ROOSTEL_RECORD_FOR_EACH_HELPER
#define ROOSTEL_RECORD_VISIT_ONE(field) visit(#field, field);

#define ROOSTEL_RECORD(Type, ...)                                                                            \
    template <class Visitor> void VisitFields(Visitor&& visit) {                                             \
        ROOSTEL_RECORD_FOR_EACH(ROOSTEL_RECORD_VISIT_ONE, __VA_ARGS__)                                       \
    }                                                                                                        \
    template <class Visitor> void VisitFields(Visitor&& visit) const {                                       \
        ROOSTEL_RECORD_FOR_EACH(ROOSTEL_RECORD_VISIT_ONE, __VA_ARGS__)                                       \
    }

#define ROOSTEL_RECORD_DERIVED(Type, Base, ...)                                                              \
    template <class Visitor> void VisitFields(Visitor&& visit) {                                             \
        Base::VisitFields(visit);                                                                            \
        ROOSTEL_RECORD_FOR_EACH(ROOSTEL_RECORD_VISIT_ONE, __VA_ARGS__)                                       \
    }                                                                                                        \
    template <class Visitor> void VisitFields(Visitor&& visit) const {                                       \
        Base::VisitFields(visit);                                                                            \
        ROOSTEL_RECORD_FOR_EACH(ROOSTEL_RECORD_VISIT_ONE, __VA_ARGS__)                                       \
    }
