#pragma once
// Finding the parts of a scene object by name or slash-separated path, and clearing a node's children.
// The path strings are the contract between the code and the object templates.

#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Tarnwick::Extensions {

class SceneObjectExtension {
public:
    // Not recursive: the child at a name or path ("Panel/Contents/AcceptButton") below `target`, each
    // step the first child of that name. Recursive: depth-first in pre-order over the descendants in
    // child-index order, exact name, first match wins (a matching grandchild under child 0 beats a
    // matching child 1); slashes mean nothing and `target` itself is never compared. Null when none
    // matches.
    static Engine::Transform* SearchForNamedChild(Engine::Transform& target, std::string_view name,
                                                  bool recursive);

    // The same search, answering the found object's component of type T; null when nothing matched or
    // the object has no such component.
    template <class T>
    static T* SearchForNamedChild(Engine::Transform& target, std::string_view name, bool recursive) {
        Engine::Transform* found = SearchForNamedChild(target, name, recursive);
        return found ? found->GetSceneObject().GetComponent<T>() : nullptr;
    }

    // Destroys every direct child's object (deferred to the end of the frame); returns `transform`.
    static Engine::Transform& DestroyAllChildren(Engine::Transform& transform);
};

} // namespace Tarnwick::Extensions
