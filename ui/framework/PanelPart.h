#pragma once
// A panel's part: the component T on the child at `path` below the panel's root. A template without it
// is a content fault, logged as an error naming the panel and the path; the caller carries on without.

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

// The child object at `path` itself, logged in the same way when it is missing.
inline Engine::SceneObject* PanelObject(Engine::SceneObject& root, const char* path) {
    Engine::SceneObject* found = root.FindChild(path);
    if (!found) Engine::Log::Error(root.GetName() + " has no part at \"" + path + "\"");
    return found;
}

template <class T> T* PanelPart(Engine::SceneObject& root, const char* path) {
    Engine::SceneObject* found = root.FindChild(path);
    T* part = found ? found->GetComponent<T>() : nullptr;
    if (!part) Engine::Log::Error(root.GetName() + " has no part at \"" + path + "\"");
    return part;
}

} // namespace Quillmere
