#pragma once
// A reference from a UI component to another object of its template, given as a child path below the
// component's own object ("Viewport/Content"; empty for the object itself). Templates set the path
// while the children do not exist yet, so components resolve it when they wake.

#include <string>
#include <string_view>

namespace Engine {

class SceneObject;

class ChildReference {
public:
    // The object at `path` below `from`; a path that names nothing is logged (with `owner`, the
    // component and property it was meant for) and answers nullptr.
    static SceneObject* Resolve(SceneObject& from, std::string_view path, std::string_view owner);
};

} // namespace Engine
