#pragma once
// The lifecycle driver of components: runs Awake, OnEnable, Start, the per-frame callbacks, OnDisable
// and OnDestroy at the right moments, keeps a flat list of enabled components so that a frame never
// walks the object trees, and performs deferred destruction. Every callback is guarded: an exception
// is logged and the caller goes on. Main thread only.

#include <cstddef>

namespace Engine {

class Component;
class SceneObject;

class ComponentDispatch {
public:
    // Frame loop phases.
    static void RunStarts(); // pending Start calls, including those of components enabled by a Start
    static void RunFixedStep();
    static void RunUpdate();
    static void RunLateUpdate();
    static void RunDeferredDestruction(); // objects and components destroyed during the frame
    static std::size_t EnabledCount();    // components active and enabled (tests, benchmarks)
    static bool IsInCallback();           // a component callback is running (memory must stay)

    // Scene model.
    static void Attach(Component& component); // just added to its object
    static void SetEnabled(Component& component, bool enabled);
    static void ActivityChanged(SceneObject& object, bool active); // the object's active-in-hierarchy flipped
    static void QueueDestroy(SceneObject& object);
    static void QueueDestroy(Component& component);
    // OnDisable then OnDestroy across the subtree, at once; the caller frees the objects afterwards.
    static void TearDown(SceneObject& object);
    // A component about to be freed leaves every list.
    static void Forget(Component& component);

private:
    // One per-frame callback across the enabled list, in order of enabling.
    static void RunPhase(const char* callback, void (Component::*method)());
    static void Awake(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void Activate(SceneObject& object);
    static void Deactivate(SceneObject& object);
    static void DisableSubtree(SceneObject& object);
    static void DestroySubtree(SceneObject& object);
    static void MarkDestroyed(SceneObject& object);
    static void CompactEnabled();
};

} // namespace Engine
