#pragma once
// A parsed object template or scene file: named object trees with active flags, transforms, and
// components with their properties, and nodes that instantiate other templates by name. An object
// template has one root; a scene is a name and any number of roots. The format is described in
// assets/README.md. Parsing checks the shape of the file only; type and property names are checked against
// the registry when the template is built.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vec3.h"
#include "engine/io/JsonRecord.h"

namespace Engine {

class ObjectTemplate {
public:
    struct TransformSpec {
        std::string type; // empty: the plain transform; else a registered transform type ("RectTransform")
        std::optional<Vec3> position;
        std::optional<Vec3> rotation; // Euler angles in degrees
        std::optional<Vec3> scale;
        Json::Value properties = Json::Value::object(); // the other keys, for the registered type
    };
    struct ComponentSpec {
        std::string type;
        bool enabled = true;
        Json::Value properties = Json::Value::object();
    };
    struct Node {
        std::string name;           // empty only on an instance that keeps its template's root name
        std::optional<bool> active; // absent: true, or on an instance its template's own flag
        std::optional<std::string> tag;
        std::optional<int> layer; // 0..31
        TransformSpec transform;
        std::vector<ComponentSpec> components;
        std::vector<Node> children;
        // Set: this object is an instance of that template, whose root the keys above override (name,
        // active, tag, layer, and position, rotation and scale); such a node has no components or children.
        std::string templateName;
    };

    // Parsing. Errors are logged with `source` (the file) and the path of the bad object; nothing is
    // returned then.
    static std::optional<ObjectTemplate> ParseTemplate(std::string_view text, const std::string& source);
    static std::optional<ObjectTemplate> ParseScene(std::string_view text, const std::string& source);

    // The template's root object name, or the scene's name.
    const std::string& GetName() const { return _name; }
    const std::vector<Node>& GetRoots() const { return _roots; }

private:
    std::string _name;
    std::vector<Node> _roots;
};

} // namespace Engine
