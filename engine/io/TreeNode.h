/*
 * Gives the record reader its view of an nlohmann tree: Kind tells which getter or visitor fits,
 * and containers pass each child to a callback as another node. A node holds only a pointer, so
 * copies are cheap, but the tree must outlive them and stay unmodified while they are in use.
 */
#pragma once
// A value of an nlohmann tree, as the record reader reads it. Keys repeat nowhere in a tree: its parser
// keeps the last of repeated keys.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/JsonNodeKind.h"

namespace Engine::Json {

class TreeNode {
public:
    using Value = nlohmann::ordered_json;

    // Lets the reader declare storage such as its array of three axes; such a node must be
    // assigned before any other call.
    TreeNode() = default;
    explicit TreeNode(const Value& value) : _value(&value) {}

    NodeKind Kind() const {
        switch (_value->type()) {
        case Value::value_t::array:
            return NodeKind::Array;
        case Value::value_t::object:
            return NodeKind::Object;
        case Value::value_t::number_integer:
            return NodeKind::Int;
        case Value::value_t::number_unsigned:
            return NodeKind::Uint;
        case Value::value_t::number_float:
            return NodeKind::Double;
        case Value::value_t::string:
            return NodeKind::String;
        case Value::value_t::boolean:
            return NodeKind::Bool;
        // Null, binary and discarded values all read as null.
        default:
            return NodeKind::Null;
        }
    }

    bool Bool() const { return _value->get<bool>(); }
    std::int64_t Int() const { return _value->get<std::int64_t>(); }
    std::uint64_t Uint() const { return _value->get<std::uint64_t>(); }
    double Double() const { return _value->get<double>(); }
    // get_ref avoids a copy, so the view points into the string held by the tree.
    std::string_view String() const { return _value->get_ref<const std::string&>(); }

    // The value as a free-form tree.
    Value ToTree() const { return *_value; }

    std::size_t Size() const { return _value->size(); }
    template <class Visit> void ForEachElement(Visit&& visit) const {
        for (const Value& entry : *_value)
            visit(TreeNode(entry));
    }
    // The node handed to the visitor is a temporary; one that is needed later must be copied, as
    // FieldSlots::Set does.
    template <class Visit> void ForEachMember(Visit&& visit) const {
        for (auto it = _value->begin(); it != _value->end(); ++it)
            visit(std::string_view(it.key()), TreeNode(*it));
    }

private:
    const Value* _value = nullptr;
};

} // namespace Engine::Json
