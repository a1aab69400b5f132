/*
 * Finds a scene object by its path and keeps it in a handle, so later calls skip the search.
 */
#include "interaction/modelcapture/SceneReference.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere::ModelCapture {

Engine::SceneObject* SceneReference::Resolve(const Engine::SceneObject& from, const char* owner) {
    if (_object || Path.empty()) return _object.Get();
    const std::string root = Path.substr(0, Path.find('/'));
    // "Rig/Orbit" splits into "Rig" and "Orbit"; a path without a slash leaves this empty, and the
    // root itself is the answer.
    const std::string rest = root.size() < Path.size() ? Path.substr(root.size() + 1) : std::string();
    if (Engine::Scene* scene = from.GetScene()) {
        for (Engine::SceneObject* object : scene->GetRootObjects()) {
            if (object->GetName() != root) continue;
            Engine::SceneObject* found = rest.empty() ? object : object->FindChild(rest);
            // Roots may share a name, so one without the child does not end the search.
            if (found) {
                _object = Engine::Handle<Engine::SceneObject>(found);
                return found;
            }
        }
    }
    // Callers resolve every frame, so the warning is logged once per reference.
    if (!_warned) Engine::Log::Warning(std::string(owner) + ": the scene has no object \"" + Path + "\"");
    _warned = true;
    return nullptr;
}

} // namespace Quillmere::ModelCapture
