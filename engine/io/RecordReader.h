#pragma once
// Reading a record's fields from a parsed JSON value (a DocumentNode of simdjson's tape, or a TreeNode of
// an nlohmann value) over an existing record: present keys replace fields, missing keys keep them, lists
// are replaced whole, unknown keys are ignored, and when a key repeats the last one counts. A wrong
// type, or a key the record requires left out (see HasRequiredKeys), throws RecordError naming the key
// path; with an undo log, the fields replaced so far can be put back (see RecordUndoLog). New entries are
// made blank where the record allows (see BlankReadable).

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Vec3.h"
#include "engine/io/JsonNodeKind.h"
#include "engine/io/RecordKeyTable.h"
#include "engine/io/RecordPath.h"
#include "engine/io/RecordTraits.h"
#include "engine/io/RecordUndoLog.h"

namespace Engine::Json {

// A whole number that Int can hold: converting any other double to Int is undefined.
template <class Int> bool IsWholeNumberOf(double number) {
    if (std::trunc(number) != number) return false; // fractions, and NaN
    const double limit = std::ldexp(1.0, std::numeric_limits<Int>::digits);
    return number < limit && number >= (std::is_signed_v<Int> ? -limit : 0.0);
}

template <class Node, class T>
void ReadField(const Node& json, T& value, const RecordPath& path, RecordUndoLog* undo);

// Completes a blank record after its read: first its record fields that the text did not give (blank
// with it, and given nothing), then its own blanks.
template <Record T, class WasRead> void CompleteBlank(T& value, const WasRead& wasRead) {
    value.VisitFields([&](const char* name, auto& field) {
        if constexpr (Record<std::remove_cvref_t<decltype(field)>>) {
            if (!wasRead(name)) CompleteBlank(field, [](std::string_view) { return false; });
        }
    });
    if constexpr (BlankReadable<T>) value.FillBlanks(wasRead);
}

// The members of a JSON object that name fields of a record, by field index; the last of repeated keys.
// Slots are left uninitialised until set: most records have a few fields, read thousands of times.
template <class Node> class FieldSlots {
public:
    explicit FieldSlots(std::size_t count) {
        if (count > kInline) _spilled.resize(count);
    }
    void Set(std::size_t index, const Node& member) {
        if (!_spilled.empty()) {
            _spilled[index] = member;
        } else {
            _inline[index].node = member;
            _present |= std::uint64_t{1} << index;
        }
    }
    // The member for the field, or null when the object has none.
    const Node* Get(std::size_t index) const {
        if (!_spilled.empty()) return _spilled[index] ? &*_spilled[index] : nullptr;
        return (_present >> index) & 1 ? &_inline[index].node : nullptr;
    }

private:
    static_assert(std::is_trivially_copyable_v<Node> && std::is_trivially_destructible_v<Node>);
    static constexpr std::size_t kInline = 64;
    union Slot {
        Slot() {}
        Node node;
    };

    std::array<Slot, kInline> _inline;
    std::uint64_t _present = 0;
    std::vector<std::optional<Node>> _spilled; // records of more fields
};

// Whether the record refuses a null for the field.
template <Record T> bool RefusesNull(std::string_view name) {
    if constexpr (RefusesNullFields<T>) return true;
    if constexpr (HasRequiredKeys<T>) {
        for (std::string_view key : T::RequiredKeys)
            if (key == name) return true;
    }
    return false;
}

// `blank`: the record was made blank for this read (see BlankReadable), and is completed after it.
template <class Node, Record T>
void ReadRecord(const Node& json, T& value, const RecordPath& path, RecordUndoLog* undo, bool blank = false) {
    if (json.Kind() == NodeKind::Null) {
        if (undo) undo->Save(value);
        value = T{};
        return;
    }
    if (json.Kind() != NodeKind::Object) path.WrongType("an object");
    const RecordKeyTable& keys = RecordKeyTable::Of(value);
    FieldSlots<Node> slots(keys.Size());
    std::size_t expected = 0;
    json.ForEachMember([&](std::string_view key, const Node& member) {
        const int index = keys.Find(key, expected);
        if (index == RecordKeyTable::kNotFound) return;
        slots.Set(static_cast<std::size_t>(index), member);
        expected = static_cast<std::size_t>(index) + 1;
    });
    if constexpr (HasRequiredKeys<T>) {
        for (std::string_view key : T::RequiredKeys) {
            const int found = keys.Find(key, 0);
            if (found == RecordKeyTable::kNotFound || !slots.Get(static_cast<std::size_t>(found)))
                RecordPath(path, key).Missing(false);
        }
    }
    std::size_t index = 0;
    value.VisitFields([&](const char* name, auto& field) {
        if (const Node* member = slots.Get(index++)) {
            if constexpr (RefusesNullFields<T> || HasRequiredKeys<T>) {
                if (member->Kind() == NodeKind::Null && RefusesNull<T>(name))
                    RecordPath(path, name).Missing(true);
            }
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (Record<F>) {
                ReadRecord(*member, field, RecordPath(path, name), undo, blank);
            } else {
                if (undo) undo->Save(field);
                ReadField(*member, field, RecordPath(path, name), nullptr);
            }
        }
    });
    if (blank) {
        CompleteBlank(value, [&](std::string_view key) {
            const int found = keys.Find(key, 0);
            return found != RecordKeyTable::kNotFound &&
                   slots.Get(static_cast<std::size_t>(found)) != nullptr;
        });
    }
}

// A new list or map entry read from `json`, made blank and completed when its type allows.
template <class E, class Node> E ReadEntry(const Node& json, const RecordPath& path) {
    if constexpr (BlankReadable<E>) {
        E entry(BlankForReading{});
        ReadRecord(json, entry, path, nullptr, true);
        return entry;
    } else {
        E entry{};
        ReadField(json, entry, path, nullptr);
        return entry;
    }
}

template <class Int, class Node> Int ReadInteger(const Node& json, const RecordPath& path) {
    switch (json.Kind()) {
    case NodeKind::Int: {
        const std::int64_t number = json.Int();
        if (std::in_range<Int>(number)) return static_cast<Int>(number);
        break;
    }
    case NodeKind::Uint: {
        const std::uint64_t number = json.Uint();
        if (std::in_range<Int>(number)) return static_cast<Int>(number);
        break;
    }
    case NodeKind::Double:
        if (IsWholeNumberOf<Int>(json.Double())) return static_cast<Int>(json.Double());
        break;
    default:
        break;
    }
    path.WrongType("an integer");
}

template <class Node, class T>
void ReadField(const Node& json, T& value, const RecordPath& path, RecordUndoLog* undo) {
    const NodeKind kind = json.Kind();
    if constexpr (Record<T>) {
        ReadRecord(json, value, path, undo);
    } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        value = json.ToTree();
    } else if constexpr (IsSharedRecord<T>::value) {
        // A fresh object: reading never changes a record that someone else may share.
        using R = typename T::element_type;
        if constexpr (BlankReadable<R>) {
            if (!value) {
                auto fresh = std::make_shared<R>(BlankForReading{});
                ReadRecord(json, *fresh, path, nullptr, true);
                value = std::move(fresh);
                return;
            }
        }
        auto fresh = value ? std::make_shared<R>(*value) : std::make_shared<R>();
        ReadRecord(json, *fresh, path, nullptr);
        value = std::move(fresh);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (kind == NodeKind::Null) {
            value = Vec3{};
            return;
        }
        if (kind != NodeKind::Object) path.WrongType("an object");
        std::array<Node, 3> axes{};
        std::array<bool, 3> present{};
        json.ForEachMember([&](std::string_view key, const Node& member) {
            if (key.size() != 1 || key[0] < 'x' || key[0] > 'z') return;
            axes[key[0] - 'x'] = member;
            present[key[0] - 'x'] = true;
        });
        float* fields[] = {&value.x, &value.y, &value.z};
        for (std::size_t i = 0; i < 3; ++i)
            if (present[i])
                ReadField(axes[i], *fields[i], RecordPath(path, std::string_view("xyz" + i, 1)), nullptr);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (kind == NodeKind::Bool)
            value = json.Bool();
        else if (kind == NodeKind::Int)
            value = json.Int() != 0;
        else if (kind == NodeKind::Uint)
            value = json.Uint() != 0;
        else
            path.WrongType("a boolean");
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json, path));
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(json, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (kind == NodeKind::Double)
            value = static_cast<T>(json.Double());
        else if (kind == NodeKind::Int)
            value = static_cast<T>(json.Int());
        else if (kind == NodeKind::Uint)
            value = static_cast<T>(json.Uint());
        else
            path.WrongType("a number");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind == NodeKind::Null)
            value.clear();
        else if (kind == NodeKind::String)
            value = json.String();
        else
            path.WrongType("a string");
    } else if constexpr (IsVector<T>::value) {
        if (kind == NodeKind::Null) {
            value.clear();
            return;
        }
        if (kind != NodeKind::Array) path.WrongType("an array");
        T fresh;
        fresh.reserve(json.Size());
        json.ForEachElement([&](const Node& element) {
            fresh.push_back(ReadEntry<typename T::value_type>(element, RecordPath(path, fresh.size())));
        });
        value = std::move(fresh);
    } else if constexpr (IsStdArray<T>::value) {
        // A fixed-size array keeps its size: surplus entries are ignored, missing ones take the default.
        if (kind == NodeKind::Null) {
            value = T{};
            return;
        }
        if (kind != NodeKind::Array) path.WrongType("an array");
        T fresh{};
        std::size_t i = 0;
        json.ForEachElement([&](const Node& element) {
            if (i < fresh.size()) ReadField(element, fresh[i], RecordPath(path, i), nullptr);
            ++i;
        });
        value = std::move(fresh);
    } else if constexpr (IsStringMap<T>::value) {
        if (kind == NodeKind::Null) {
            value.clear();
            return;
        }
        if (kind != NodeKind::Object) path.WrongType("an object");
        T fresh;
        json.ForEachMember([&](std::string_view key, const Node& member) {
            fresh.insert_or_assign(std::string(key),
                                   ReadEntry<typename T::mapped_type>(member, RecordPath(path, key)));
        });
        value = std::move(fresh);
    } else {
        static_assert(sizeof(T) == 0, "type cannot be read as a JSON record field");
    }
}

} // namespace Engine::Json
