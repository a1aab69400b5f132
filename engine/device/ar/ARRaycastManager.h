#pragma once
// Casts from a screen point of the session's camera against the detected planes.

#include <vector>

#include "engine/device/ar/ARSessionOrigin.h"
#include "engine/device/ar/IARTracking.h"
#include "engine/scene/Component.h"

namespace Engine {

class ARRaycastManager : public Component {
public:
    void Initialise(IARTracking& tracking) { _tracking = &tracking; }

    // Fills `hits` (nearest first, inside the planes' outlines only); false when nothing was hit.
    bool Raycast(Vec2 screenPoint, std::vector<ARRaycastHit>& hits) const {
        hits.clear();
        const auto* origin = GetSceneObject().GetComponent<ARSessionOrigin>();
        const Camera* camera = origin ? origin->GetCamera() : nullptr;
        if (_tracking && camera) hits = _tracking->Raycast(screenPoint, *camera);
        return !hits.empty();
    }

private:
    IARTracking* _tracking = nullptr;
};

} // namespace Engine
