#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle hooks: Awake once (when the
// component first exists on an active object), OnEnable each time it becomes active and enabled,
// Start once before its first Update, Update and LateUpdate every frame, OnFixedStep every fixed step,
// OnDisable when it stops being active and enabled, OnDestroy once before it goes. A component also
// hosts routines, which stop when it is disabled or destroyed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Handle.h"
#include "engine/runtime/RoutineHost.h"

namespace Engine {

class SceneObject;
class Transform;

class Component : public HandleTarget, public RoutineHost {
public:
    Component() = default;
    ~Component() override = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GetSceneObject() const { return *_owner; }
    bool HasSceneObject() const { return _owner != nullptr; } // false until added to an object
    Transform& GetTransform() const;

    // Convenience lookups on the owning object.
    template <class T> T* GetComponent() const;

    // Enabled flag; a disabled component gets no Update and no routines run.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; } // marked to go at the frame's end

    // Named messages (SendMessage, animation events). Register in the constructor or Awake.
    using MessageHandler = std::function<void(std::string_view argument)>;
    void RegisterMessage(std::string name, MessageHandler handler) {
        _messages[std::move(name)] = std::move(handler);
    }
    bool HandlesMessage(std::string_view name) const { return _messages.contains(std::string(name)); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Routines run only while the component is active and enabled.
    std::string RoutineRefusal() const override;

private:
    friend class SceneObject;
    friend class ComponentDispatch; // the engine's lifecycle driver (engine/scene)

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;      // marked for deferred destruction
    std::int32_t _liveSlot = -1;  // index in the dispatcher's list of enabled components
    std::int32_t _startSlot = -1; // index in the dispatcher's list of pending Start calls
    std::unordered_map<std::string, MessageHandler> _messages;
};

} // namespace Engine

#include "engine/scene/SceneObject.h"

template <class T> T* Engine::Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
