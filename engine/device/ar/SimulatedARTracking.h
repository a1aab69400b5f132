#pragma once
// A stand-in for a device that tracks: the availability check answers ready after a short wait, and an
// enabled session passes through checking, ready, initializing and tracking over about 1.5 s, then finds
// one horizontal plane over the floor it was given, with a few feature points on it. Its camera stays
// where it was put.

#include "engine/device/ar/IARTracking.h"

namespace Engine {

class SimulatedARTracking : public IARTracking {
public:
    static constexpr float STEP_SECONDS = 0.5f; // between two session states

    // The floor: its centre and the half width of the square plane found on it.
    void SetFloor(Vec3 centre, float halfExtent);
    void SetCameraPose(const ARPose& pose) { _cameraPose = pose; }

    Routine CheckAvailability() override;
    void SetSessionEnabled(bool enabled) override;
    void Update(float deltaTime) override;

private:
    Vec3 _floorCentre;
    float _floorHalfExtent = 3.0f;
    float _sessionSeconds = 0.0f;
    bool _floorFound = false;
};

} // namespace Engine
