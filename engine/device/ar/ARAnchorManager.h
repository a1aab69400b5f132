#pragma once
// Anchors: each a fixed pose of the session, carried by an "ARAnchor" object under the trackables.

#include "engine/device/ar/ARSessionOrigin.h"
#include "engine/device/ar/IARTracking.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class ARAnchorManager : public Component {
public:
    static constexpr const char* AnchorName = "ARAnchor";

    void Initialise(IARTracking& tracking) { _tracking = &tracking; }

    // The anchor's transform; none without the tracking or the session origin.
    Transform* AddAnchor(const ARPose& pose) {
        auto* origin = GetSceneObject().GetComponent<ARSessionOrigin>();
        if (!_tracking || !origin) return nullptr;
        const ARAnchor anchor = _tracking->AddAnchor(pose);
        SceneObject* object = SceneObject::Create(AnchorName, &origin->TrackablesParent());
        object->GetTransform().SetLocalPosition(anchor.pose.position);
        object->GetTransform().SetLocalRotation(anchor.pose.rotation);
        return &object->GetTransform();
    }

private:
    IARTracking* _tracking = nullptr;
};

} // namespace Engine
