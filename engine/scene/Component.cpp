/*
 * Keeps a component's enabled flag and its owner's activity in step, passing changes to
 * ComponentDispatch, which runs the hooks.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentDispatch.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Without an owner there is no hook to run; Enable reads the stored flag after the component
    // is attached.
    if (!_owner) {
        _enabled = enabled;
        return;
    }
    ComponentDispatch::SetEnabled(*this, enabled);
    _owner->Changed(SceneObject::HierarchyChange::Components);
}

bool Component::IsActiveAndEnabled() const {
    return _owner && _enabled && !_destroyed && _owner->IsActiveInHierarchy();
}

// An empty text means routines may run. The owner is tested first because the later messages use
// its name.
std::string Component::RoutineRefusal() const {
    if (!_owner) return "the component is not on an object yet";
    if (_destroyed) return "a component on '" + _owner->GetName() + "' is destroyed";
    if (!IsActiveAndEnabled()) return "a component on '" + _owner->GetName() + "' is inactive or disabled";
    return {};
}

} // namespace Engine
