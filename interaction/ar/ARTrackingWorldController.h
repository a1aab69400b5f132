#pragma once
// The AR mode's world: runs on the object of the tracking session origin with its anchor, ray-cast,
// plane and point-cloud managers and its "AR Camera". It waits for the first touch on a detected plane,
// anchors the tree there and announces the anchor; before that the first plane found hides the scan
// text. The back key held quits the game. A device that cannot track (needs an install, or has no AR)
// gets a toast and the game goes back to the orbit mode, so that no later start ends the same way.

#include <vector>

#include "engine/base/Event.h"
#include "engine/device/ar/IARTracking.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class ARAnchorManager;
class ARPlaneManager;
class ARPointCloudManager;
class ARRaycastManager;
class ARSessionOrigin;
class IApplicationLife;
class IToast;
class Transform;
} // namespace Engine

namespace Quillmere {

class ARManager;
class ScanningCanvas;

class ARTrackingWorldController : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<ARTrackingWorldController> {};

    static constexpr const char* NEEDS_INSTALL_MESSAGE =
        "Camera permission is needed to run this application.";
    static constexpr const char* UNSUPPORTED_MESSAGE =
        "AR is not supported and is needed to run this application in AR Mode.";

    // Injected when created: takes the tracking parts from its own object and logs them.
    void Initialise(Engine::IARTracking& tracking, ScanningCanvas& scanningCanvas, ARManager& arManager,
                    Engine::IToast& toast, Engine::IApplicationLife& application);

    void Update() override;

    // The handlers of its own steps.
    void HandlePlanesChanged(const Engine::ARPlanesChanged& changes);
    // Placement is over: the planes and point clouds and their managers go.
    void DisableFloorPlacement(Engine::Transform& anchor);
    void QuitOnConnectionErrors();
    void ShowAndroidToastMessage(const std::string& message);
    void DoQuit();
    void StartARSession() {}

    // Raised with the anchor's transform when the player has placed the tree.
    Engine::Event<Engine::Transform&> OnAttachPointSelected;

private:
    Engine::IARTracking* _tracking = nullptr;
    Engine::ARSessionOrigin* _sessionOrigin = nullptr;
    Engine::ARAnchorManager* _anchorManager = nullptr;
    Engine::ARRaycastManager* _raycastManager = nullptr;
    Engine::ARPlaneManager* _planeManager = nullptr;
    Engine::ARPointCloudManager* _pointCloudManager = nullptr;
    ScanningCanvas* _scanningCanvas = nullptr;
    ARManager* _arManager = nullptr;
    Engine::IToast* _toast = nullptr;
    Engine::IApplicationLife* _application = nullptr;
    bool _isQuitting = false;
    bool _treePlaced = false;
    bool _planeDetected = false;
    std::vector<Engine::ARRaycastHit> _arRaycastHits;
    Engine::Subscription _planes;
};

} // namespace Quillmere
