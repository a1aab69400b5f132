#pragma once
// Delivers one pointer event to the handlers of an object, or finds the object that handles it: the
// object itself or its nearest ancestor with an active, enabled handler. A handler that throws is
// logged and the others still run.

#include <exception>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class ExecuteEvents {
public:
    template <class Handler> static bool CanHandle(const SceneObject& object) {
        for (Handler* handler : object.GetComponents<Handler>()) {
            if (IsLive(handler)) return true;
        }
        return false;
    }

    template <class Handler> static SceneObject* GetEventHandler(SceneObject* start) {
        for (SceneObject* object = start; object; object = object->GetParent()) {
            if (CanHandle<Handler>(*object)) return object;
        }
        return nullptr;
    }

    // Calls `call(handler)` on every live handler of the object; false when it has none.
    template <class Handler, class Call> static bool Execute(SceneObject* object, Call call) {
        if (!object) return false;
        std::vector<Handle<Component>> handlers;
        for (Handler* handler : object->GetComponents<Handler>()) {
            if (IsLive(handler)) handlers.emplace_back(dynamic_cast<Component*>(handler));
        }
        for (const Handle<Component>& handle : handlers) {
            Component* component = handle.Get();
            if (!component || !component->IsActiveAndEnabled()) continue; // gone or switched off meanwhile
            try {
                call(*dynamic_cast<Handler*>(component));
            } catch (const std::exception& e) {
                Log::Error(std::string("A pointer event handler failed: ") + e.what());
            }
        }
        return !handlers.empty();
    }

    // Execute on the handling object found from `start`; returns that object, or nullptr.
    template <class Handler, class Call> static SceneObject* ExecuteHierarchy(SceneObject* start, Call call) {
        SceneObject* target = GetEventHandler<Handler>(start);
        if (target) Execute<Handler>(target, call);
        return target;
    }

private:
    template <class Handler> static bool IsLive(Handler* handler) {
        auto* component = dynamic_cast<Component*>(handler);
        return component && component->IsActiveAndEnabled();
    }
};

} // namespace Engine
