/*
 * Runs tree placement in AR. Update handles the back key and sessions that cannot track, then
 * turns the first touch that hits a surface into an anchor. Raising OnAttachPointSelected is the
 * hand-over: the handler subscribed in Initialise ends plane and point-cloud work, and outside
 * subscribers can start the game from the same anchor. Three flags, for the plane found, the tree
 * placed and the failure reported, each make their step happen once and are not reset here.
 */
#include "interaction/ar/ARTrackingWorldController.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/device/IApplicationLife.h"
#include "engine/device/IToast.h"
#include "engine/device/ar/ARAnchorManager.h"
#include "engine/device/ar/ARPlaneManager.h"
#include "engine/device/ar/ARPointCloudManager.h"
#include "engine/device/ar/ARRaycastManager.h"
#include "engine/device/ar/ARSessionOrigin.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "interaction/ar/ARManager.h"
#include "ui/framework/ScanningCanvas.h"

namespace Quillmere {

namespace {

// Gives "NULL" for a missing part, so the log line in Initialise can be built whatever the object
// lacks.
std::string NameOf(const Engine::Component* part) {
    return part ? part->GetSceneObject().GetName() : "NULL";
}

} // namespace

void ARTrackingWorldController::Initialise(Engine::IARTracking& tracking, ScanningCanvas& scanningCanvas,
                                           ARManager& arManager, Engine::IToast& toast,
                                           Engine::IApplicationLife& application) {
    _tracking = &tracking;
    _scanningCanvas = &scanningCanvas;
    _arManager = &arManager;
    _toast = &toast;
    _application = &application;
    Engine::SceneObject& self = GetSceneObject();
    // A lookup may find nothing, so the code that uses these five parts checks each pointer first.
    _sessionOrigin = self.GetComponent<Engine::ARSessionOrigin>();
    _anchorManager = self.GetComponent<Engine::ARAnchorManager>();
    _raycastManager = self.GetComponent<Engine::ARRaycastManager>();
    _planeManager = self.GetComponent<Engine::ARPlaneManager>();
    _pointCloudManager = self.GetComponent<Engine::ARPointCloudManager>();
    // The controller listens to its own event, so its clean-up runs on the same signal that
    // outside subscribers get.
    OnAttachPointSelected.Subscribe([this](Engine::Transform& anchor) { DisableFloorPlacement(anchor); });
    Engine::Log::Info("ARTrackingWorldController parts: session origin " + NameOf(_sessionOrigin) +
                      ", anchors " + NameOf(_anchorManager) + ", ray casts " + NameOf(_raycastManager) +
                      ", planes " + NameOf(_planeManager) + ", point clouds " + NameOf(_pointCloudManager) +
                      ", scanning canvas " + NameOf(_scanningCanvas));
    if (_planeManager)
        _planes = _planeManager->planesChanged.SubscribeScoped(
            [this](const Engine::ARPlanesChanged& changes) { HandlePlanesChanged(changes); });
}

void ARTrackingWorldController::Update() {
    Engine::Input& input = Engine::Input::Instance();
    // GetKey reports a held key, so quitting is requested on each frame until the key is released,
    // and nothing else runs on those frames.
    if (input.GetKey(Engine::KeyCode::Escape)) {
        DoQuit();
        return;
    }
    // Must come before the tracking test below: a device that needs an install or lacks AR never
    // reaches SessionTracking, so the early return would hide the failure.
    QuitOnConnectionErrors();
    if (!_tracking || _tracking->State() != Engine::ARSessionState::SessionTracking || _treePlaced ||
        input.GetTouchCount() == 0 || !_raycastManager || !_anchorManager)
        return;
    // The hit list is a member that each cast fills again; front() below relies on a successful
    // cast having at least one hit.
    if (!_raycastManager->Raycast(input.GetTouch(0).position, _arRaycastHits)) return;
    Engine::Transform* anchor = _anchorManager->AddAnchor(_arRaycastHits.front().pose);
    // Without an anchor _treePlaced stays false, so a touch on a later frame tries again.
    if (!anchor) return;
    OnAttachPointSelected.Raise(*anchor);
    _treePlaced = true;
    _scanningCanvas->Disable();
}

void ARTrackingWorldController::HandlePlanesChanged(const Engine::ARPlanesChanged& changes) {
    Engine::Log::Info("Planes changed: detected " + std::string(_planeDetected ? "true" : "false") +
                      ", added " + std::to_string(changes.added.size()));
    // Changes that only update or remove planes leave the scan text up; the first change with an
    // added plane hides it, and later ones are just logged.
    if (_planeDetected || changes.added.empty()) return;
    _scanningCanvas->FoundPlane();
    _planeDetected = true;
}

void ARTrackingWorldController::DisableFloorPlacement(Engine::Transform&) {
    // The managers are switched off before their objects are destroyed below. The anchor itself is
    // not needed here.
    if (_pointCloudManager) _pointCloudManager->SetEnabled(false);
    if (_planeManager) _planeManager->SetEnabled(false);
    if (!_sessionOrigin) return;
    Engine::SceneObject& trackables = _sessionOrigin->TrackablesParent();
    // Counts down so that a removed child cannot shift those still to be visited: three children
    // are taken as 2, 1, 0, and none skips the loop. Children with other names stay.
    for (std::size_t i = trackables.GetChildCount(); i-- > 0;) {
        Engine::SceneObject* child = trackables.GetChild(i);
        if (child->GetName() == Engine::ARPlaneManager::PlaneName ||
            child->GetName() == Engine::ARPointCloudManager::CloudName)
            Engine::SceneObject::Destroy(child);
    }
}

void ARTrackingWorldController::QuitOnConnectionErrors() {
    // Update calls this on each frame, so the flag keeps the toast and the mode switch to a single
    // time. The application itself is not closed here.
    if (_isQuitting || !_tracking) return;
    const Engine::ARSessionState state = _tracking->State();
    // Other states, such as a session still starting, give no message and are simply waited out.
    const char* message = state == Engine::ARSessionState::NeedsInstall  ? NEEDS_INSTALL_MESSAGE
                          : state == Engine::ARSessionState::Unsupported ? UNSUPPORTED_MESSAGE
                                                                         : nullptr;
    if (!message) return;
    ShowAndroidToastMessage(message);
    _isQuitting = true;
    // Quitting would leave AR on, and every later start would end the same way: go back to the orbit.
    _arManager->EnableARMode(false);
}

void ARTrackingWorldController::ShowAndroidToastMessage(const std::string& message) {
    _toast->Show(message);
}

void ARTrackingWorldController::DoQuit() {
    _application->Quit();
}

} // namespace Quillmere
