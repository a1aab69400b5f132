#pragma once
// The origin of the session's space: its child "AR Camera" follows the device's camera, and the
// detected planes, anchors and point clouds live under its child "Trackables".

#include "engine/device/ar/IARTracking.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class ARSessionOrigin : public Component {
public:
    static constexpr const char* CameraName = "AR Camera";
    static constexpr const char* TrackablesName = "Trackables";

    void Initialise(IARTracking& tracking) { _tracking = &tracking; }

    Camera* GetCamera() const {
        SceneObject* camera = GetSceneObject().FindChild(CameraName);
        return camera ? camera->GetComponent<Camera>() : nullptr;
    }
    // Made when missing.
    SceneObject& TrackablesParent() {
        if (SceneObject* found = GetSceneObject().FindChild(TrackablesName)) return *found;
        return *SceneObject::Create(TrackablesName, &GetSceneObject());
    }

    void LateUpdate() override {
        Camera* camera = GetCamera();
        if (!_tracking || !camera) return;
        camera->GetTransform().SetLocalPosition(_tracking->CameraPose().position);
        camera->GetTransform().SetLocalRotation(_tracking->CameraPose().rotation);
    }

private:
    IARTracking* _tracking = nullptr;
};

} // namespace Engine
