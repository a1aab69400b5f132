/*
 * Plays an AR session on a timer. Enabling the session starts the checking state; Update then adds
 * up frame time, moves the state on to tracking and adds the floor plane with its points.
 * CheckAvailability can also reach ready by itself, without an enabled session.
 */
#include "engine/device/ar/SimulatedARTracking.h"

namespace Engine {

void SimulatedARTracking::SetFloor(Vec3 centre, float halfExtent) {
    _floorCentre = centre;
    _floorHalfExtent = halfExtent;
}

Routine SimulatedARTracking::CheckAvailability() {
    if (State() != ARSessionState::None && State() != ARSessionState::CheckingAvailability) co_return;
    SetState(ARSessionState::CheckingAvailability);
    co_await WaitForSeconds{STEP_SECONDS};
    // Update may have moved the state on during the wait, and this must not set it back.
    if (State() == ARSessionState::CheckingAvailability) SetState(ARSessionState::Ready);
}

void SimulatedARTracking::SetSessionEnabled(bool enabled) {
    IARTracking::SetSessionEnabled(enabled);
    if (enabled && State() == ARSessionState::None) SetState(ARSessionState::CheckingAvailability);
}

void SimulatedARTracking::Update(float deltaTime) {
    if (!SessionEnabled()) return;
    _sessionSeconds += deltaTime;
    const int step = static_cast<int>(_sessionSeconds / STEP_SECONDS);
    // At 0.6 s step is 1, giving ready. A first frame of 1.5 s gives step 3 and falls through all
    // three checks to tracking.
    if (step >= 1 && State() == ARSessionState::CheckingAvailability) SetState(ARSessionState::Ready);
    if (step >= 2 && State() == ARSessionState::Ready) SetState(ARSessionState::SessionInitializing);
    if (step >= 3 && State() == ARSessionState::SessionInitializing)
        SetState(ARSessionState::SessionTracking);
    // With detection off the floor stays unfound until a later Update sees it on.
    if (State() != ARSessionState::SessionTracking || _floorFound || !PlaneDetectionEnabled()) return;
    _floorFound = true;
    const float e = _floorHalfExtent;
    AddPlane({0, {_floorCentre, Quaternion::Identity()}, {{-e, -e}, {e, -e}, {e, e}, {-e, e}}});
    _pointCloud = {_floorCentre + Vec3{-e / 2, 0, -e / 2}, _floorCentre + Vec3{e / 2, 0, e / 3},
                   _floorCentre + Vec3{0, 0, e / 2}};
}

} // namespace Engine
