/*
 * Turns JSON text into a tree of nodes, for a single template or a whole scene, and checks its
 * shape on the way. Both entry points parse the text, let ReadNode descend through the children,
 * and set the name of the result. Any shape problem is thrown as a ShapeError from whatever depth
 * it was found at and caught in the entry point, which logs it with the source and returns
 * nothing. A caller therefore gets a complete tree or none.
 */
#include "engine/scene/ObjectTemplate.h"

#include <stdexcept>

#include "engine/base/Log.h"

namespace Engine {
namespace {

using Value = Json::Value;

// Shape errors carry the path of the object they were found in.
struct ShapeError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

Vec3 ReadVec3(const Value& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) throw ShapeError(where + " must be an array of 3 numbers");
    // All three parts are checked before one is read, so a text among the numbers ends as a
    // ShapeError and not as an exception of the JSON library, which the entry points do not catch.
    for (const auto& part : value) {
        if (!part.is_number()) throw ShapeError(where + " must be an array of 3 numbers");
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// The result points into the given object and is valid only as long as that object lives. A key
// with a JSON null as its value is still found; null is answered only for a missing key.
const Value* Member(const Value& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// An empty parentPath stands for a root. Each level adds its own name, so a problem in Title below
// Menu is reported under Menu/Title.
ObjectTemplate::Node ReadNode(const Value& json, const std::string& parentPath) {
    if (!json.is_object())
        throw ShapeError((parentPath.empty() ? "an object" : parentPath + ": a child") +
                         " must be a JSON object");
    ObjectTemplate::Node node;
    const std::string where = parentPath.empty() ? std::string("the root") : parentPath + ": a child";
    // Read ahead of the other keys, because it decides whether the name may be left out and which
    // keys the node accepts.
    if (const Value* used = Member(json, "template")) {
        if (!used->is_string() || used->get<std::string>().empty())
            throw ShapeError(where + " needs a template name in \"template\"");
        node.templateName = used->get<std::string>();
    }
    const Value* name = Member(json, "name");
    // An instance of a template may omit its name, but a name that is given must still be a
    // non-empty text.
    if (name || node.templateName.empty()) {
        if (!name || !name->is_string() || name->get<std::string>().empty())
            throw ShapeError(where + " needs a non-empty \"name\"");
        node.name = name->get<std::string>();
    }
    // The brackets mark an unnamed instance in messages: a nameless use of Button below Menu
    // appears as Menu/[Button]. They are used for the path only, and node.name stays empty.
    const std::string own = node.name.empty() ? "[" + node.templateName + "]" : node.name;
    const std::string path = parentPath.empty() ? own : parentPath + "/" + own;

    for (const auto& [key, value] : json.items()) {
        if (key == "name" || key == "template") continue;
        if (!node.templateName.empty() && (key == "components" || key == "children"))
            throw ShapeError(path + ": an instance of a template takes no \"" + key +
                             "\"; give them to the template");
        if (key == "active") {
            if (!value.is_boolean()) throw ShapeError(path + ": \"active\" must be true or false");
            node.active = value.get<bool>();
        } else if (key == "tag") {
            if (!value.is_string() || value.get<std::string>().empty())
                throw ShapeError(path + ": \"tag\" must be a non-empty text");
            node.tag = value.get<std::string>();
        } else if (key == "layer") {
            // Compared as long long before it is narrowed: 4294967296 is rejected here, while cut
            // to a 32-bit int it would be 0 and pass.
            if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 31)
                throw ShapeError(path + ": \"layer\" must be an integer from 0 to 31");
            node.layer = value.get<int>();
        } else if (key == "transform") {
            if (!value.is_object()) throw ShapeError(path + ": \"transform\" must be an object");
            for (const auto& [field, part] : value.items()) {
                // For an instance this condition fails, so "type" falls through to the error
                // below: the transform type belongs to the template.
                if (field == "type" && node.templateName.empty()) {
                    if (!part.is_string()) throw ShapeError(path + ": the transform \"type\" must be a text");
                    node.transform.type = part.get<std::string>();
                } else if (field == "position") {
                    node.transform.position = ReadVec3(part, path + ": \"position\"");
                } else if (field == "rotation") {
                    node.transform.rotation = ReadVec3(part, path + ": \"rotation\"");
                } else if (field == "scale") {
                    node.transform.scale = ReadVec3(part, path + ": \"scale\"");
                } else if (!node.templateName.empty()) {
                    throw ShapeError(path +
                                     ": the transform of a template instance takes only position, "
                                     "rotation and scale, not \"" +
                                     field + "\"");
                } else {
                    // Kept as raw JSON without a check of name or value, so a misspelt field is
                    // not noticed at this point.
                    node.transform.properties[field] = part;
                }
            }
        } else if (key == "components") {
            if (!value.is_array()) throw ShapeError(path + ": \"components\" must be an array");
            for (const auto& entry : value) {
                ObjectTemplate::ComponentSpec component;
                // An entry that is not an object leaves type null and gets the same message as one
                // without a type.
                const Value* type = entry.is_object() ? Member(entry, "type") : nullptr;
                if (!type || !type->is_string() || type->get<std::string>().empty()) {
                    throw ShapeError(path + ": every component needs a \"type\"");
                }
                component.type = type->get<std::string>();
                for (const auto& [field, part] : entry.items()) {
                    if (field == "type") continue;
                    if (field == "enabled") {
                        if (!part.is_boolean())
                            throw ShapeError(path + ": " + component.type +
                                             " \"enabled\" must be true or false");
                        component.enabled = part.get<bool>();
                    } else if (field == "properties") {
                        if (!part.is_object())
                            throw ShapeError(path + ": " + component.type +
                                             " \"properties\" must be an object");
                        // Only the outer shape is checked; the single properties stay JSON, as
                        // with those of the transform.
                        component.properties = part;
                    } else {
                        throw ShapeError(path + ": " + component.type + " has an unknown key \"" + field +
                                         "\"");
                    }
                }
                node.components.push_back(std::move(component));
            }
        } else if (key == "children") {
            if (!value.is_array()) throw ShapeError(path + ": \"children\" must be an array");
            // Children keep the order of the array. The recursion passes this node's full path,
            // from which the child builds its own.
            for (const auto& child : value)
                node.children.push_back(ReadNode(child, path));
        } else {
            throw ShapeError(path + ": unknown key \"" + key + "\"");
        }
    }
    return node;
}

std::optional<Value> ParseJson(std::string_view text, const std::string& source) {
    // The last argument turns off parse exceptions; broken text yields a discarded value, which
    // the next check handles together with arrays and plain values.
    Value json = Value::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Template " + source + " is not a JSON object");
        return std::nullopt;
    }
    return json;
}

} // namespace

std::optional<ObjectTemplate> ObjectTemplate::ParseTemplate(std::string_view text,
                                                            const std::string& source) {
    auto json = ParseJson(text, source);
    if (!json) return std::nullopt;
    try {
        ObjectTemplate result;
        result._roots.push_back(ReadNode(*json, ""));
        const ObjectTemplate::Node& root = result._roots.front();
        // A root that is itself an unnamed instance lends the result the name of the template it
        // uses. ReadNode has made sure that one of the two is not empty.
        result._name = root.name.empty() ? root.templateName : root.name;
        return result;
    } catch (const ShapeError& error) {
        Log::Error("Template " + source + ": " + error.what());
        return std::nullopt;
    }
}

std::optional<ObjectTemplate> ObjectTemplate::ParseScene(std::string_view text, const std::string& source) {
    auto json = ParseJson(text, source);
    if (!json) return std::nullopt;
    try {
        ObjectTemplate result;
        const Value* name = Member(*json, "scene");
        if (!name || !name->is_string() || name->get<std::string>().empty())
            throw ShapeError("a scene needs a non-empty \"scene\" name");
        result._name = name->get<std::string>();
        const Value* objects = Member(*json, "objects");
        // The key may be missing, which gives a scene without roots; when present it must be an
        // array.
        if (objects && !objects->is_array()) throw ShapeError("\"objects\" must be an array");
        // Runs before any object is read, so a misspelt "object" is reported instead of passing as
        // an empty scene.
        for (const auto& [key, value] : json->items()) {
            if (key != "scene" && key != "objects") throw ShapeError("unknown key \"" + key + "\"");
        }
        if (objects) {
            // Each root starts with an empty path, so messages name the root object but not its
            // position in the array.
            for (const auto& root : *objects)
                result._roots.push_back(ReadNode(root, ""));
        }
        return result;
    } catch (const ShapeError& error) {
        Log::Error("Scene " + source + ": " + error.what());
        return std::nullopt;
    }
}

} // namespace Engine
