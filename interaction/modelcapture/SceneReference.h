#pragma once
// A reference the scene file gives as a path from one of its root objects ("CameraOrbit/Main Camera"),
// resolved once the scene's objects exist and held by handle.

#include <string>

#include "engine/base/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Quillmere::ModelCapture {

class SceneReference {
public:
    std::string Path; // empty: nothing referenced

    // The object at Path in the scene of `from`; a path that names nothing is logged once (with
    // `owner`) and answers null.
    Engine::SceneObject* Resolve(const Engine::SceneObject& from, const char* owner);

private:
    Engine::Handle<Engine::SceneObject> _object;
    bool _warned = false;
};

} // namespace Quillmere::ModelCapture
