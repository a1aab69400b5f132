/*
 * Takes a scene apart in two passes over its root objects, first the callbacks through
 * ComponentDispatch and then the handles, and answers lookups over the roots it owns.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/ComponentDispatch.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    TearDownObjects();
    // The roots leave the scene's list before they are freed, so code running in their destructors
    // finds it empty. Freeing them in place would expose a vector that is half destroyed.
    std::vector<std::unique_ptr<SceneObject>> roots = std::move(_roots);
    _roots.clear();
    roots.clear();
}

namespace {

void InvalidateSubtree(SceneObject& object) {
    object.InvalidateHandles();
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
        object.GetComponentAt(i)->InvalidateHandles();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        InvalidateSubtree(*object.GetChild(i));
}

} // namespace

void Scene::TearDownObjects() {
    // Teardown callbacks may add roots (an OnDestroy that spawns); those go too. Tearing down twice
    // does nothing more.
    for (std::size_t i = 0; i < _roots.size(); ++i)
        ComponentDispatch::TearDown(*_roots[i]);
    for (const auto& root : _roots)
        InvalidateSubtree(*root);
}

// An index past the end gives null.
SceneObject* Scene::GetRoot(std::size_t index) const {
    return index < _roots.size() ? _roots[index].get() : nullptr;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return roots;
}

} // namespace Engine
