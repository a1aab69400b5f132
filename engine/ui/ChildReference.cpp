/*
 * Resolves a child path with a single lookup and logs a miss once, so callers need only test the
 * result for null.
 */
#include "engine/ui/ChildReference.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

SceneObject* ChildReference::Resolve(SceneObject& from, std::string_view path, std::string_view owner) {
    if (path.empty()) return &from;
    SceneObject* found = from.FindChild(path);
    if (!found) {
        Log::Error(std::string(owner) + " of \"" + from.GetName() + "\": no child \"" + std::string(path) +
                   "\"");
    }
    return found;
}

} // namespace Engine
