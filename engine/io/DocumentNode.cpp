/*
 * Copies a parsed simdjson value and everything below it into an nlohmann tree that owns its
 * strings, so the result may outlive the parsed document. The node's kind picks the typed getter,
 * and containers call the same method again for their children.
 */
#include "engine/io/DocumentNode.h"

#include <string>

namespace Engine::Json {

// Recursion is bounded by the parser's depth limit.
nlohmann::ordered_json DocumentNode::ToTree() const {
    using Value = nlohmann::ordered_json;
    switch (Kind()) {
    case NodeKind::Object: {
        Value object = Value::object();
        ForEachMember([&](std::string_view key, const DocumentNode& member) {
            // A repeated key keeps its first place but takes the last value: a=1, b=2, a=3 becomes
            // a=3, b=2.
            object[std::string(key)] = member.ToTree();
        });
        return object;
    }
    case NodeKind::Array: {
        Value array = Value::array();
        ForEachElement([&](const DocumentNode& element) { array.push_back(element.ToTree()); });
        return array;
    }
    case NodeKind::String:
        return std::string(String());
    case NodeKind::Bool:
        return Bool();
    case NodeKind::Int:
        return Int();
    case NodeKind::Uint:
        return Uint();
    case NodeKind::Double:
        return Double();
    case NodeKind::Null:
        break;
    }
    return nullptr;
}

} // namespace Engine::Json
