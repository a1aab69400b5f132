#pragma once
// The feature points the tracking reports, as one "ARPointCloud" object under the trackables with a
// child per point, while the manager is enabled.

#include <cstddef>

#include "engine/base/Handle.h"
#include "engine/device/ar/ARSessionOrigin.h"
#include "engine/device/ar/IARTracking.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class ARPointCloudManager : public Component {
public:
    static constexpr const char* CloudName = "ARPointCloud";

    void Initialise(IARTracking& tracking) { _tracking = &tracking; }

    void Update() override {
        auto* origin = GetSceneObject().GetComponent<ARSessionOrigin>();
        if (!_tracking || !origin || _shown == _tracking->PointCloud().size()) return;
        if (!_cloud)
            _cloud = Handle<SceneObject>(SceneObject::Create(CloudName, &origin->TrackablesParent()));
        for (std::size_t i = _shown; i < _tracking->PointCloud().size(); ++i)
            SceneObject::Create("Point", _cloud.Get())
                ->GetTransform()
                .SetLocalPosition(_tracking->PointCloud()[i]);
        _shown = _tracking->PointCloud().size();
    }

private:
    IARTracking* _tracking = nullptr;
    Handle<SceneObject> _cloud;
    std::size_t _shown = 0;
};

} // namespace Engine
