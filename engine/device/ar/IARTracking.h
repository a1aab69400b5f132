#pragma once
// The device's augmented-reality tracking: the session and its eight states, the availability check,
// plane detection with change notices, screen-point ray casts against the detected planes (a hit counts
// only inside a plane's outline), anchors and the point cloud. Implementations: ScriptedARTracking
// (tests), DesktopARTracking (no tracking: unsupported) and SimulatedARTracking (a floor found after a
// short scan).

#include <cstdint>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/runtime/Routine.h"

namespace Engine {

class Camera;

enum class ARSessionState : std::int32_t {
    None = 0,
    Unsupported = 1,
    CheckingAvailability = 2,
    NeedsInstall = 3,
    Installing = 4,
    Ready = 5,
    SessionInitializing = 6,
    SessionTracking = 7,
};
const char* ARSessionStateName(ARSessionState state);

struct ARPose {
    Vec3 position;
    Quaternion rotation;
};

// A detected plane: its pose, and its outline in the plane's own x-z coordinates around that pose.
struct ARPlane {
    std::uint64_t id = 0;
    ARPose pose;
    std::vector<Vec2> outline;
};

struct ARPlanesChanged {
    std::vector<ARPlane> added;
    std::vector<ARPlane> updated;
    std::vector<ARPlane> removed;
};

struct ARRaycastHit {
    ARPose pose; // on the plane, facing as the plane does
    std::uint64_t planeId = 0;
    float distance = 0.0f;
};

struct ARAnchor {
    std::uint64_t id = 0;
    ARPose pose;
};

class IARTracking {
public:
    virtual ~IARTracking() = default;

    // The session.
    ARSessionState State() const { return _state; }
    Event<ARSessionState> OnStateChanged;
    // The platform's availability check, run to its end; the state tells its answer.
    virtual Routine CheckAvailability() = 0;
    virtual void SetSessionEnabled(bool enabled) { _sessionEnabled = enabled; }
    bool SessionEnabled() const { return _sessionEnabled; }
    // Advances the tracking by one frame; the session object calls it while enabled.
    virtual void Update(float deltaTime) { (void)deltaTime; }

    // Planes. While detection is off no plane is added or updated.
    void SetPlaneDetectionEnabled(bool enabled) { _planeDetection = enabled; }
    bool PlaneDetectionEnabled() const { return _planeDetection; }
    const std::vector<ARPlane>& Planes() const { return _planes; }
    Event<const ARPlanesChanged&> OnPlanesChanged;

    // The ray through a screen point of the camera against the planes, hits inside outlines only,
    // nearest first.
    std::vector<ARRaycastHit> Raycast(Vec2 screenPoint, const Camera& camera) const;

    // Where the device's camera is, in the session's space.
    ARPose CameraPose() const { return _cameraPose; }

    ARAnchor AddAnchor(const ARPose& pose);
    const std::vector<ARAnchor>& Anchors() const { return _anchors; }
    const std::vector<Vec3>& PointCloud() const { return _pointCloud; }

protected:
    void SetState(ARSessionState state); // raises OnStateChanged on a change
    void AddPlane(ARPlane plane);        // assigns the id when 0
    void RemovePlane(std::uint64_t id);
    std::vector<Vec3> _pointCloud;
    ARPose _cameraPose;

private:
    ARSessionState _state = ARSessionState::None;
    bool _sessionEnabled = false;
    bool _planeDetection = true;
    std::vector<ARPlane> _planes;
    std::vector<ARAnchor> _anchors;
    std::uint64_t _nextId = 1;
};

} // namespace Engine
