#pragma once
// A value of a document parsed by simdjson, as the record reader reads it. Valid while its JsonDocument
// lives.

#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/io/JsonNodeKind.h"

namespace Engine::Json {

// simdjson's element types are characters of its tape: one lookup instead of a switch.
constexpr std::size_t DocumentKindIndex(simdjson::dom::element_type type) {
    return static_cast<unsigned char>(type) & 0x7F;
}
inline constexpr auto kDocumentKinds = [] {
    using simdjson::dom::element_type;
    std::array<NodeKind, 128> kinds{};
    kinds[DocumentKindIndex(element_type::ARRAY)] = NodeKind::Array;
    kinds[DocumentKindIndex(element_type::OBJECT)] = NodeKind::Object;
    kinds[DocumentKindIndex(element_type::INT64)] = NodeKind::Int;
    kinds[DocumentKindIndex(element_type::UINT64)] = NodeKind::Uint;
    kinds[DocumentKindIndex(element_type::DOUBLE)] = NodeKind::Double;
    kinds[DocumentKindIndex(element_type::STRING)] = NodeKind::String;
    kinds[DocumentKindIndex(element_type::BOOL)] = NodeKind::Bool;
    kinds[DocumentKindIndex(element_type::NULL_VALUE)] = NodeKind::Null;
    return kinds;
}();

class DocumentNode {
public:
    DocumentNode() = default;
    explicit DocumentNode(simdjson::dom::element element) : _element(element) {}

    NodeKind Kind() const { return kDocumentKinds[DocumentKindIndex(_element.type())]; }

    // The value of a node of that kind.
    bool Bool() const { return _element.get_bool().value_unsafe(); }
    std::int64_t Int() const { return _element.get_int64().value_unsafe(); }
    std::uint64_t Uint() const { return _element.get_uint64().value_unsafe(); }
    double Double() const { return _element.get_double().value_unsafe(); }
    std::string_view String() const { return _element.get_string().value_unsafe(); }

    // The value as a free-form tree.
    nlohmann::ordered_json ToTree() const;

    // Arrays: the number of entries, and each entry in order.
    std::size_t Size() const { return Array().size(); }
    template <class Visit> void ForEachElement(Visit&& visit) const {
        for (simdjson::dom::element entry : Array())
            visit(DocumentNode(entry));
    }
    // Objects: each member in order, repeated keys included.
    template <class Visit> void ForEachMember(Visit&& visit) const {
        for (simdjson::dom::key_value_pair member : Object())
            visit(member.key, DocumentNode(member.value));
    }

private:
    // Copied out of the result, which is a temporary.
    simdjson::dom::array Array() const { return _element.get_array().value_unsafe(); }
    simdjson::dom::object Object() const { return _element.get_object().value_unsafe(); }

    simdjson::dom::element _element;
};

} // namespace Engine::Json
