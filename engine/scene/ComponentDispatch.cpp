/*
 * Drives components through their lifecycle using one shared state: a list of enabled components,
 * a list waiting for Start and a queue of destructions. Enabling puts a component on the first two
 * lists, RunStarts empties the second, and the phase methods walk the first. Destruction has two
 * steps: QueueDestroy marks at once, and RunDeferredDestruction later runs the teardown hooks,
 * frees the memory and closes the gaps in the enabled list. Hooks may call back into these
 * methods, so flags and slots are updated before a hook runs.
 */
#include "engine/scene/ComponentDispatch.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

struct DestroyRequest {
    Handle<SceneObject> object;
    Handle<Component> component;
};

// Components store their index in the enabled and pendingStart lists, so an entry is set to null
// instead of erased; erasing would shift the later entries away from their stored slots.
struct DispatchState {
    std::vector<Component*> enabled; // in order of enabling; freed slots are null until compacted
    std::size_t enabledHoles = 0;
    std::vector<Component*> pendingStart;
    std::vector<DestroyRequest> destroyQueue;
};

DispatchState& State() {
    static auto* state = new DispatchState(); // never destroyed: objects may go during static destruction
    return *state;
}

// Callbacks that destroy or create in their own teardown could loop forever; what remains after this
// many passes waits for the next frame.
constexpr int kMaxPasses = 64;

int callbacksRunning = 0;

template <class Call> void Guarded(const char* callback, Component& component, Call&& call) {
    // The destructor lowers the count even when the hook throws. Hooks can nest, for example when
    // an Update disables another component, which is why this is a counter and not a flag.
    struct Running {
        Running() { ++callbacksRunning; }
        ~Running() { --callbacksRunning; }
    } running;
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(callback) + " of a component on '" + component.GetSceneObject().GetName() +
                   "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(callback) + " of a component on '" + component.GetSceneObject().GetName() +
                   "' failed with an unknown exception");
    }
}

} // namespace

// ---- Frame loop phases ----

void ComponentDispatch::RunStarts() {
    DispatchState& state = State();
    for (int pass = 0; pass < kMaxPasses && !state.pendingStart.empty(); ++pass) {
        // Taking the whole list lets a Start enable further components: they land in the fresh
        // list and are handled by the next pass.
        std::vector<Component*> batch = std::exchange(state.pendingStart, {});
        // The slots point into the list just taken. If they stayed set, Forget would use them as
        // indices into the new list.
        for (Component* component : batch) {
            if (component) component->_startSlot = -1;
        }
        for (Component* component : batch) {
            // A component disabled before its turn is dropped here with _started still false, so
            // the next Enable queues it again.
            if (!component || component->_started || component->_destroyed || !component->_enabledCalled)
                continue;
            component->_started = true;
            Guarded("Start", *component, [&] { component->Start(); });
        }
    }
}

void ComponentDispatch::RunFixedStep() {
    RunPhase("OnFixedStep", &Component::OnFixedStep);
}

void ComponentDispatch::RunUpdate() {
    RunPhase("Update", &Component::Update);
}

void ComponentDispatch::RunLateUpdate() {
    RunPhase("LateUpdate", &Component::LateUpdate);
}

void ComponentDispatch::RunPhase(const char* callback, void (Component::*method)()) {
    auto& enabled = State().enabled;
    std::size_t count = enabled.size(); // components enabled meanwhile wait for their Start
    // Hooks may append to the list and move its storage, so it is walked by index and not by
    // iterator. A component disabled by an earlier hook has left a null in its slot.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = enabled[i];
        if (!component || !component->_started || component->_destroyed) continue;
        Guarded(callback, *component, [&] { (component->*method)(); });
    }
}

void ComponentDispatch::RunDeferredDestruction() {
    DispatchState& state = State();
    for (int pass = 0; pass < kMaxPasses && !state.destroyQueue.empty(); ++pass) {
        std::vector<DestroyRequest> batch = std::exchange(state.destroyQueue, {});
        for (DestroyRequest& request : batch) {
            // Each request fills one of the two handles. When neither gives a pointer, the request
            // is passed over.
            if (SceneObject* object = request.object.Get()) {
                // The hooks run while the object is still linked to its siblings; it is taken out
                // and freed only after them.
                TearDown(*object);
                std::unique_ptr<SceneObject> owned = object->TakeFromSiblings();
                owned.reset();
            } else if (Component* component = request.component.Get()) {
                Disable(*component);
                // A component that never had its Awake, because its object was never active, gets
                // no OnDestroy either.
                if (component->_awoken) Guarded("OnDestroy", *component, [&] { component->OnDestroy(); });
                Forget(*component);
                auto& list = component->_owner->_components;
                for (auto it = list.begin(); it != list.end(); ++it) {
                    if (it->get() == component) {
                        // Ownership moves out before the erase, so the destructor runs when the
                        // list no longer holds the entry.
                        std::unique_ptr<Component> owned = std::move(*it);
                        list.erase(it);
                        owned.reset();
                        break;
                    }
                }
            }
        }
    }
    CompactEnabled();
}

bool ComponentDispatch::IsInCallback() {
    return callbacksRunning > 0;
}

std::size_t ComponentDispatch::EnabledCount() {
    // Five slots of which two were freed give 3.
    return State().enabled.size() - State().enabledHoles;
}

// ---- Scene model ----

void ComponentDispatch::Attach(Component& component) {
    SceneObject& object = *component._owner;
    if (!object.IsActiveInHierarchy()) return; // Awake waits for the object's first activation
    Awake(component);
    // Awake may have deactivated the object, so its activity is asked again before OnEnable.
    if (object.IsActiveInHierarchy()) Enable(component);
}

void ComponentDispatch::SetEnabled(Component& component, bool enabled) {
    // Stored before the checks: Enable tests this flag, and on an inactive object the new value
    // has to be there for the later activation.
    component._enabled = enabled;
    if (!component._owner || component._destroyed || !component._owner->IsActiveInHierarchy()) return;
    if (enabled)
        Enable(component);
    else
        Disable(component);
}

void ComponentDispatch::ActivityChanged(SceneObject& object, bool active) {
    if (active)
        Activate(object);
    else
        Deactivate(object);
}

void ComponentDispatch::QueueDestroy(SceneObject& object) {
    if (object._destroyed) return;
    // Marks the whole subtree, so a later request for one of its children or components returns
    // early and is not queued twice.
    MarkDestroyed(object);
    State().destroyQueue.push_back({Handle<SceneObject>(&object), {}});
}

void ComponentDispatch::QueueDestroy(Component& component) {
    if (component._destroyed) return;
    // The mark ends Start and the per-frame hooks at once, while OnDisable and OnDestroy wait for
    // the queue to be worked off.
    component._destroyed = true;
    component.StopAllRoutines();
    State().destroyQueue.push_back({{}, Handle<Component>(&component)});
}

void ComponentDispatch::TearDown(SceneObject& object) {
    // Two full walks, so that every OnDisable of the subtree comes before the first OnDestroy.
    DisableSubtree(object);
    DestroySubtree(object);
}

// Calling this twice is harmless, since a slot of -1 is skipped. The hole count must grow with
// each null written to the enabled list, as EnabledCount and CompactEnabled depend on it.
void ComponentDispatch::Forget(Component& component) {
    DispatchState& state = State();
    if (component._liveSlot >= 0) {
        state.enabled[static_cast<std::size_t>(component._liveSlot)] = nullptr;
        ++state.enabledHoles;
        component._liveSlot = -1;
    }
    if (component._startSlot >= 0) {
        state.pendingStart[static_cast<std::size_t>(component._startSlot)] = nullptr;
        component._startSlot = -1;
    }
}

// ---- Single steps ----

void ComponentDispatch::Awake(Component& component) {
    if (component._awoken) return;
    component._awoken = true;
    Guarded("Awake", component, [&] { component.Awake(); });
}

void ComponentDispatch::Enable(Component& component) {
    if (component._enabledCalled || !component._enabled || component._destroyed) return;
    DispatchState& state = State();
    // The flag and both slots are complete before OnEnable runs, so a hook that disables its own
    // component finds everything Disable has to undo.
    component._enabledCalled = true;
    component._liveSlot = static_cast<std::int32_t>(state.enabled.size());
    state.enabled.push_back(&component);
    // A component that has already started is not queued again when it is re-enabled.
    if (!component._started && component._startSlot < 0) {
        component._startSlot = static_cast<std::int32_t>(state.pendingStart.size());
        state.pendingStart.push_back(&component);
    }
    Guarded("OnEnable", component, [&] { component.OnEnable(); });
}

void ComponentDispatch::Disable(Component& component) {
    if (!component._enabledCalled) return;
    // Cleared before the hook, so a nested Disable from OnDisable returns at the check above.
    component._enabledCalled = false;
    Forget(component);
    component.StopAllRoutines();
    Guarded("OnDisable", component, [&] { component.OnDisable(); });
}

// Callbacks may change the hierarchy under the walk, so every step indexes afresh and re-checks.
void ComponentDispatch::Activate(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        if (!object.IsActiveInHierarchy()) return;
        Component& component = *object._components[i];
        if (component._destroyed) continue;
        Awake(component);
        if (object.IsActiveInHierarchy()) Enable(component);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        SceneObject& child = *object._children[i];
        // A child switched off by itself stays inactive along with everything below it.
        if (child._activeSelf && !child._destroyed) Activate(child);
    }
}

void ComponentDispatch::Deactivate(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i)
        Disable(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        SceneObject& child = *object._children[i];
        // A child that is inactive by itself was already disabled and is skipped, unlike in
        // DisableSubtree, which visits every child before destruction.
        if (child._activeSelf) Deactivate(child);
    }
}

void ComponentDispatch::DisableSubtree(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i)
        Disable(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i)
        DisableSubtree(*object._children[i]);
}

void ComponentDispatch::DestroySubtree(SceneObject& object) {
    object._destroyed = true;
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        // Set before OnDestroy, so the hook cannot enable the component again.
        component._destroyed = true;
        if (component._awoken) {
            component._awoken = false; // OnDestroy runs once
            Guarded("OnDestroy", component, [&] { component.OnDestroy(); });
        }
        component.StopAllRoutines();
    }
    for (std::size_t i = 0; i < object._children.size(); ++i)
        DestroySubtree(*object._children[i]);
}

// Sets marks and stops routines without running a lifecycle hook; those follow in TearDown.
void ComponentDispatch::MarkDestroyed(SceneObject& object) {
    object._destroyed = true;
    for (auto& component : object._components) {
        component->_destroyed = true;
        component->StopAllRoutines();
    }
    for (auto& child : object._children)
        MarkDestroyed(*child);
}

void ComponentDispatch::CompactEnabled() {
    DispatchState& state = State();
    if (state.enabledHoles == 0) return;
    std::size_t kept = 0;
    for (Component* component : state.enabled) {
        if (!component) continue;
        // The slot must follow the move, or Forget would clear another component's entry. From A,
        // null, B the slot of B goes from 2 to 1 and the list shrinks to 2. The write position
        // never passes the read position, and the order of enabling is kept.
        component->_liveSlot = static_cast<std::int32_t>(kept);
        state.enabled[kept++] = component;
    }
    state.enabled.resize(kept);
    state.enabledHoles = 0;
}

} // namespace Engine
