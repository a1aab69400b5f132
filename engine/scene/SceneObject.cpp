/*
 * Keeps the object tree: each object is owned by its parent's child list or, without a parent, by
 * its scene's root list, and carries pointers back to both. Moves take the owning pointer out of
 * one list and put it in another, so the object's address does not change. Activity is worked out
 * by walking up the parents, and ComponentDispatch is told only when the result of that walk
 * flips. Destruction is queued with the dispatcher rather than done on the spot, and a single
 * optional listener hears of hierarchy changes.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/ComponentDispatch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"

namespace Engine {
namespace {

// Counting starts at 1, so no object is given 0.
std::uint64_t nextInstanceId = 1;
SceneObject::HierarchyListener hierarchyListener = nullptr;

} // namespace

// The new object knows its scene but is in no list yet; the creating function must link it.
SceneObject::SceneObject(std::string name, Scene* scene)
    : _name(std::move(name)), _instanceId(nextInstanceId++), _scene(scene),
      _transform(std::make_unique<Transform>(*this)) {}

SceneObject::~SceneObject() {
    // The dispatcher drops each component while it still exists; the member vector frees them only
    // after this body.
    for (auto& component : _components)
        ComponentDispatch::Forget(*component);
}

// ---- Creation and destruction ----

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    // Without a parent the object becomes a root of whichever scene is active at the time of the
    // call.
    if (!parent) return CreateInScene(SceneRegistry::Instance().GetActiveScene(), std::move(name));
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), parent->_scene));
    object->_parent = parent;
    SceneObject* result = object.get();
    parent->_children.push_back(std::move(object));
    result->Changed(HierarchyChange::Created);
    return result;
}

SceneObject* SceneObject::CreateInScene(Scene& scene, std::string name) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), &scene));
    SceneObject* result = object.get();
    scene._roots.push_back(std::move(object));
    return result;
}

// Null and already destroyed objects are ignored, so repeated calls do no harm. The object is only
// queued here, so the listener can still read it.
void SceneObject::Destroy(SceneObject* object) {
    if (!object || object->_destroyed) return;
    ComponentDispatch::QueueDestroy(*object);
    object->Changed(HierarchyChange::Destroyed);
}

void SceneObject::DestroyComponent(Component* component) {
    if (!component || component->IsDestroyed()) return;
    ComponentDispatch::QueueDestroy(*component);
    if (component->_owner) component->_owner->Changed(HierarchyChange::Components);
}

void SceneObject::SetHierarchyListener(HierarchyListener listener) {
    hierarchyListener = listener;
}

// The former parent is passed on for a reparent only, since by then the object already points to
// its new one.
void SceneObject::Changed(HierarchyChange change, SceneObject* formerParent) {
    if (hierarchyListener) hierarchyListener(*this, change, formerParent);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    if (object->_parent) {
        Log::Warning("DontDestroyOnLoad works on root objects only: '" + object->_name + "' has a parent");
        return;
    }
    Scene& survivors = SceneRegistry::Instance().GetDontDestroyOnLoadScene();
    if (object->_scene == &survivors) return;
    // The object must be taken out before its scene pointer changes, because Siblings finds the
    // root list through that pointer. In the other order the search would look in the survivors'
    // list and miss it.
    std::unique_ptr<SceneObject> owned = object->TakeFromSiblings();
    if (!owned) return;
    object->SetSceneInSubtree(&survivors);
    survivors._roots.push_back(std::move(owned));
}

// ---- Activity ----

bool SceneObject::IsActiveInHierarchy() const {
    // One inactive or destroyed object anywhere on the way to the root makes everything below it
    // inactive.
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (!object->_activeSelf || object->_destroyed) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Activity is compared before and after the flag changes. Under an inactive parent both are
    // false, so no component is notified, but the flag is kept for when the parent wakes and the
    // listener still hears of it.
    bool wasActive = IsActiveInHierarchy();
    _activeSelf = active;
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive) ComponentDispatch::ActivityChanged(*this, nowActive);
    Changed(HierarchyChange::Activity);
}

// ---- Hierarchy ----

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // A cycle would cut the subtree off from every root and leave it owning itself. IsChildOf
    // counts the object itself, so passing this object as its own parent throws too.
    if (parent && parent->IsChildOf(this)) {
        throw std::invalid_argument("An object cannot become a child of itself or of its own descendant");
    }
    // World values, activity and the old parent are read while the object is still linked;
    // afterwards they would be computed against the new parent.
    Vec3 position = _transform->GetPosition();
    Quaternion rotation = _transform->GetRotation();
    Vec3 scale = _transform->GetLossyScale();
    bool wasActive = IsActiveInHierarchy();
    SceneObject* formerParent = _parent;

    // This must precede the change of _parent, which decides the list that is searched.
    std::unique_ptr<SceneObject> owned = TakeFromSiblings();
    if (!owned) return;
    _parent = parent;
    if (parent) {
        SetSceneInSubtree(parent->_scene);
        parent->_children.push_back(std::move(owned));
    } else {
        // An object that loses its parent stays in its current scene, as the last root.
        _scene->_roots.push_back(std::move(owned));
    }

    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->GetTransform().GetLossyScale() : Vec3::One();
        // Local scale is world scale over parent scale, axis by axis: 6 under a parent of 2 gives
        // 3. A parent scale of 0 gives 0 instead of a division by zero.
        auto divide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
        _transform->_localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                                   divide(scale.z, parentScale.z)};
        _transform->SetRotation(rotation);
        _transform->SetPosition(position);
    } else {
        // The local values are kept, but the world values they lead to are now different, so the
        // transform is told.
        _transform->OnTransformChanged();
    }

    // Moving between an active and an inactive parent changes activity without touching the
    // object's own flag.
    bool nowActive = IsActiveInHierarchy();
    if (wasActive != nowActive) ComponentDispatch::ActivityChanged(*this, nowActive);
    Changed(HierarchyChange::Reparented, formerParent);
}

SceneObject* SceneObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

// Gives -1 when the object is not in its list, as when its scene is being destroyed and has
// already emptied its roots.
int SceneObject::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int current = GetSiblingIndex();
    // Besides stopping a missing object, this keeps an empty list from reaching clamp with an
    // upper bound of -1.
    if (current < 0) return;
    int last = static_cast<int>(siblings.size()) - 1;
    int target = std::clamp(index, 0, last);
    if (target == current) return;
    auto begin = siblings.begin();
    // The rotation shifts only the objects between the two places. In A B C D, moving D from 3 to
    // 1 gives A D B C, and moving A from 0 to 2 gives B C A D.
    if (target < current)
        std::rotate(begin + target, begin + current, begin + current + 1);
    else
        std::rotate(begin + current, begin + current + 1, begin + target + 1);
    Changed(HierarchyChange::Reordered);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

// Each step takes the first child of that name and never goes back: for "Arm/Hand", if the first
// Arm has no Hand, a second Arm is not tried. Inactive children are found too.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    if (path.empty()) return nullptr;
    const SceneObject* current = this;
    while (current) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == step) {
                next = child.get();
                break;
            }
        }
        // A missing step ends the search with null; the last step returns its match.
        if (!next || slash == std::string_view::npos) return const_cast<SceneObject*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (object == ancestor) return true;
    }
    return false;
}

// A root needs a valid scene pointer here, since its siblings are the scene's roots.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : _scene->_roots;
}

std::unique_ptr<SceneObject> SceneObject::TakeFromSiblings() {
    auto& siblings = Siblings();
    auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    if (found == siblings.end()) return nullptr; // its scene is going
    // Ownership moves out before the erase, which would otherwise free the object. The caller must
    // link the result again or the object dies with it.
    std::unique_ptr<SceneObject> owned = std::move(*found);
    siblings.erase(found);
    return owned;
}

void SceneObject::SetSceneInSubtree(Scene* scene) {
    _scene = scene;
    for (auto& child : _children)
        child->SetSceneInSubtree(scene);
}

// ---- Components ----

Component* SceneObject::GetComponentAt(std::size_t index) const {
    return index < _components.size() ? _components[index].get() : nullptr;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before the dispatcher and the listener hear of it,
    // so both find it in place.
    component->_owner = this;
    Component* result = component.get();
    _components.push_back(std::move(component));
    ComponentDispatch::Attach(*result);
    Changed(HierarchyChange::Components);
    return result;
}

bool SceneObject::SendMessage(std::string_view method, std::string_view argument) {
    bool received = false;
    // Handlers may add components; index afresh each step.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component._destroyed) continue;
        auto handler = component._messages.find(std::string(method));
        if (handler == component._messages.end()) continue;
        // This counts as received even if the handler then throws: the error is logged and the
        // remaining components still get the message.
        received = true;
        Component::MessageHandler call = handler->second; // the handler may re-register itself
        try {
            call(argument);
        } catch (const std::exception& e) {
            Log::Error("Message '" + std::string(method) + "' on '" + _name + "' failed: " + e.what());
        }
    }
    if (!received) Log::Error("Message '" + std::string(method) + "' on '" + _name + "' has no receiver");
    return received;
}

} // namespace Engine
