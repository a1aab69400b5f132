#pragma once
// Shows the detected planes: one "ARPlane" object per plane under the session origin's trackables,
// with a thin box collider over its outline so that a tap can reach it, drawn as a pale see-through
// sheet so that the camera image stays visible. Detection runs while the manager is enabled; its change
// notice follows the tracking's, once the objects are in place.

#include <cstdint>
#include <map>

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/device/ar/IARTracking.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

class ARPlaneManager : public Component {
public:
    static constexpr const char* PlaneName = "ARPlane";
    static constexpr Colour PlaneColour{1.0f, 1.0f, 1.0f, 0.25f};

    void Initialise(IARTracking& tracking);
    Event<const ARPlanesChanged&> planesChanged;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleChanged(const ARPlanesChanged& change);
    void Place(SceneObject& object, const ARPlane& plane) const;

    IARTracking* _tracking = nullptr;
    Subscription _changes;
    std::map<std::uint64_t, Handle<SceneObject>> _planes;
};

} // namespace Engine
