#pragma once
// A loaded scene: a name and the root objects it owns. Scenes are created and kept by SceneRegistry.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handle.h"

namespace Engine {

class SceneObject;

class Scene final : public HandleTarget {
public:
    explicit Scene(std::string name);
    ~Scene() override; // destroys every object at once, running OnDisable/OnDestroy
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    std::size_t GetRootCount() const { return _roots.size(); }
    SceneObject* GetRoot(std::size_t index) const;
    std::vector<SceneObject*> GetRootObjects() const;

    // The first component of type T on an object of this scene (active objects only unless asked).
    template <class T> T* FindComponent(bool includeInactive = false) const;

private:
    friend class SceneObject;
    friend class SceneRegistry;
    // OnDisable and OnDestroy across every object, then every handle to them tests false.
    void TearDownObjects();

    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace Engine

#include "engine/scene/SceneObject.h"

template <class T> T* Engine::Scene::FindComponent(bool includeInactive) const {
    for (const auto& root : _roots) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}
