#pragma once
// A node of a scene: a name, an own active flag and the derived active-in-hierarchy, an ordered list of
// children, a transform and components. Objects are owned by their parent or their scene; everyone
// else holds a Handle<SceneObject>. Destruction is deferred to the end of the frame and takes the
// whole subtree.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Component;
class Scene;

class SceneObject final : public HandleTarget {
public:
    // Creation and destruction. Without a parent the object becomes a root of the active scene.
    static SceneObject* Create(std::string name = "SceneObject", SceneObject* parent = nullptr);
    static SceneObject* CreateInScene(Scene& scene, std::string name = "SceneObject");
    // Deferred to the end of the frame; the object and its subtree are inactive from now on for
    // lookups, updates and routines (OnDisable and OnDestroy run at the end of the frame, and handles
    // test false from then on). Calling it again, or on a child of a destroyed object, does nothing.
    static void Destroy(SceneObject* object);
    static void DestroyComponent(Component* component); // deferred likewise
    // Moves a root object into the scene that survives scene loads.
    static void DontDestroyOnLoad(SceneObject* object);
    bool IsDestroyed() const { return _destroyed; }

    // Identity.
    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    std::uint64_t GetInstanceId() const { return _instanceId; }

    // Activity.
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active); // runs OnEnable/OnDisable across the subtree as activity changes

    // Hierarchy. A null parent makes the object a root of its scene.
    SceneObject* GetParent() const { return _parent; }
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    std::size_t GetChildCount() const { return _children.size(); }
    SceneObject* GetChild(std::size_t index) const; // nullptr when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped into range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct path of child names ("Panel/Contents/Button"), each step the first child of that name.
    SceneObject* FindChild(std::string_view path) const;
    bool IsChildOf(const SceneObject* ancestor) const; // true for itself too
    Scene* GetScene() const { return _scene; }

    // Transform. UI objects swap in a RectTransform (or another subclass) with ReplaceTransform, which
    // keeps the local placement.
    Transform& GetTransform() const { return *_transform; }
    template <class T> T& ReplaceTransform();

    // Components. Lookups match by dynamic type, so an interface finds its implementers; destroyed
    // components are never returned.
    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then children depth-first in index order; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then up the chain of parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    std::size_t GetComponentCount() const { return _components.size(); }
    Component* GetComponentAt(std::size_t index) const;

    // Calls the handler registered for `method` on every component of this object that has one.
    // A message nobody receives is an error: it is logged and the result is false.
    bool SendMessage(std::string_view method, std::string_view argument = {});

    // What a listener is told, after the change: an object created under a parent, re-parented (with
    // its former parent), moved among its siblings, activated or deactivated, marked for destruction,
    // or a component added, enabled, disabled or marked for destruction. A cache kept per subtree
    // (the UI's layout) listens so as to go stale only where something changed. One listener at a
    // time; nullptr removes it.
    enum class HierarchyChange { Created, Reparented, Reordered, Activity, Destroyed, Components };
    using HierarchyListener = void (*)(SceneObject& object, HierarchyChange change,
                                       SceneObject* formerParent);
    static void SetHierarchyListener(HierarchyListener listener);

    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

private:
    SceneObject(std::string name, Scene* scene);
    Component* AttachComponent(std::unique_ptr<Component> component); // runs Awake/OnEnable as due
    // The list this object sits in: its parent's children, or its scene's roots.
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    std::unique_ptr<SceneObject> TakeFromSiblings();
    void SetSceneInSubtree(Scene* scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    void Changed(HierarchyChange change, SceneObject* formerParent = nullptr);

    friend class Scene;
    friend class Component;
    friend class ComponentDispatch;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    std::uint64_t _instanceId = 0;
    bool _activeSelf = true;
    bool _destroyed = false;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::unique_ptr<Transform> _transform;
};

} // namespace Engine

#include "engine/scene/Component.h"

namespace Engine {

template <class T> T& SceneObject::ReplaceTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    auto replacement = std::make_unique<T>(*this);
    replacement->CopyLocalPlacement(*_transform);
    T& result = *replacement;
    _transform = std::move(replacement);
    static_cast<Transform&>(result).OnTransformChanged();
    return result;
}

template <class T, class... Args> T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
    }
    return result;
}

// Expects this object to be active in hierarchy unless inactive ones are included; children are
// checked by their own flags on the way down.
template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (_destroyed || (!includeInactive && !_activeSelf)) return;
    for (const auto& component : _components) {
        if (component->_destroyed) continue;
        if (auto* match = dynamic_cast<T*>(component.get())) {
            out.push_back(match);
            if (firstOnly) return;
        }
    }
    for (const auto& child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !IsActiveInHierarchy()) return found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (!includeInactive && !object->IsActiveInHierarchy()) continue;
        if (T* match = object->GetComponent<T>()) return match;
    }
    return nullptr;
}

} // namespace Engine
