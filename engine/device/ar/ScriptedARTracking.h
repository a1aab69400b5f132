#pragma once
// AR tracking for tests: the test sets the session state, adds and removes planes and the point cloud;
// the availability check takes one frame and ends in the state the test chose (none keeps the state).

#include <optional>

#include "engine/device/ar/IARTracking.h"

namespace Engine {

class ScriptedARTracking : public IARTracking {
public:
    using IARTracking::AddPlane;
    using IARTracking::RemovePlane;
    using IARTracking::SetState;

    Routine CheckAvailability() override {
        ++checks;
        co_await NextFrame{};
        if (availabilityAnswer) SetState(*availabilityAnswer);
    }
    void SetPointCloud(std::vector<Vec3> points) { _pointCloud = std::move(points); }
    void SetCameraPose(const ARPose& pose) { _cameraPose = pose; }

    std::optional<ARSessionState> availabilityAnswer;
    int checks = 0;
};

} // namespace Engine
