#pragma once
// The camera rig of the main scene and the one place where a touch on the world becomes an action:
// taps go to the first object that accepts them; drags spin the rig around the tree while it rests and
// orbit the camera around a zoomed object; targeting an object turns the rig to face it and glides onto
// it. The main camera is a child of the rig's anchor, kept looking at the anchor.

#include "core/services/AudioManager.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody;
class SceneObject;
class Transform;
} // namespace Engine

namespace Quillmere {

class ARManager;
class DataManager;
class MainMenu;
class PostProcessorEffect;
class RadialMenuManager;
class SettingsManager;
class UIManager;

class NonARCameraManager : public Engine::Component {
public:
    using ObjectZoomedInHandler = Engine::Event<>;
    using ObjectZoomedOutHandler = Engine::Event<>;

    // Raised on every frame of a turn or a move; nothing subscribes.
    Engine::Event<> OnCameraPositionMoved;
    // Raised by every targeting of an object other than the default, and by every zoom-out.
    ObjectZoomedInHandler OnObjectZoomedIn;
    ObjectZoomedOutHandler OnObjectZoomedOut;

    static constexpr float CAMERA_ORBIT_X_SENSITIVITY = 10.0f;
    static constexpr float CAMERA_ORBIT_Y_SENSITIVITY = 10.0f;
    static constexpr float TAP_RELEASE_THRESHOLD = 0.5f; // seconds
    static constexpr float TAP_X_DELTA_THRESHOLD = 5.0f; // pixels
    static constexpr float TapRayLength = 100.0f;
    static constexpr const char* PostProcessingObjectPath = "PostProcessingObject";

    // Tuning; the scene may hold other values.
    float _xRotMult = 70.0f;
    float _focusChangeTime = 1.0f; // seconds of a move
    float _minYOffset = 0.04f, _maxYOffset = 0.12f;
    float _minZOffset = 0.25f, _maxZOffset = 0.85f;
    float _minBirdSize = 11.0f, _maxBirdSize = 64.0f;
    float _minShift = 0.3f, _maxShift = 0.8f;
    float _maxSpeedChangeAngle = 50.0f;    // degrees of a turn's ramp
    float _maxUpperAngularVelocity = 5.0f; // radians per second
    float _cameraMoveDelay = 0.25f;        // share of a turn after which the move starts

    // Seconds since the camera was last moved or the player last acted: 0 while a full-screen or radial
    // menu is open, while a touch rests on the interface, on every drag frame and at every release.
    float timeSinceCameraMoved = 0.0f;

    // Injected.
    void Initialise(UIManager& uIManager, DataManager& dataManager, AudioManager& audioManager,
                    SettingsManager& settingsManager, MainMenu& mainMenu,
                    RadialMenuManager& radialMenuManager, ARManager& aRManager);

    // Targeting. A target is an object carrying a NonARFocusObject, with a parent; anything else is
    // refused with a warning and the current target stays. `refreshMenu` has no effect; without
    // `onlyZoomIn` targeting the zoomed object again zooms out.
    void SetDefaultCameraTarget(Engine::SceneObject& newDefault);
    void SetCameraTarget(Engine::SceneObject* newTarget, bool refreshMenu, bool onlyZoomIn);
    void ResetCameraTarget();
    void StopCameraMovement();
    bool IsZoomedIn() const { return _isZoomedIn; }
    Engine::SceneObject* CurrentCameraTarget() const { return _currentCameraTarget.Get(); }
    Engine::SceneObject* DefaultCameraTarget() const { return _defaultCameraTarget.Get(); }
    // Whether a turn or the move routine is running.
    bool IsRotating() const { return _fixedRotating; }
    bool IsMoving() const { return _isMoving; }

    // Unused by the game: the answer of the interface's rotation flag; and the look step's request.
    bool IsTouchValid(const Engine::Touch& touch) const;
    void SetPointCameraAtOrigin() { _pointCameraAtOrigin = true; }

    static float SineInOut(float t);

protected:
    void Start() override;
    void Update() override;      // the touch step
    void OnFixedStep() override; // the drag motion
    void LateUpdate() override;  // the look step

private:
    // Touches.
    void StartTouch(const Engine::Touch& touch);
    void MoveTouch(const Engine::Touch& touch);
    void EndTouch();
    bool CanTap() const;
    void SendTap();
    void EvaluatePhysics();
    bool CanFreeRotate() const;

    // Turning and moving.
    void StartRotateToCameraTarget(float angle);
    void DuringRotateToCameraTarget();
    void FinishRotateToCameraTarget();
    void StartMoveToCameraTarget();
    void FinishMoveToCameraTarget();
    Engine::Routine MoveCamera();
    // Framing by the target's tree or bird, when it belongs to one.
    void ApplyTreeOrBirdFraming(Engine::SceneObject& target);
    bool IsAROn() const;
    Engine::Transform* CameraTransform();
    float AnchorYaw() const;
    float AngularVelocityY() const;

    UIManager* _uiManager = nullptr;
    DataManager* _dataManager = nullptr;
    AudioManager* _audioManager = nullptr;
    SettingsManager* _settingsManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    ARManager* _arManager = nullptr;
    Engine::Handle<PostProcessorEffect> _postProcessorEffect;
    Engine::Handle<Engine::Rigidbody> _rb;
    Engine::Handle<Engine::SceneObject> _camera; // the main camera's object; AR mode destroys it

    float _screenSizeXMult = 1.0f; // screen width / 1440
    bool _touchDown = false;
    float _firstTouchX = 0.0f;
    float _currTouchX = 0.0f, _currTouchY = 0.0f;
    float _deltaX = 0.0f, _deltaY = 0.0f; // previous minus new position since the last physics step
    float _defaultAngDrag = 0.0f;
    float _originAngle = 0.0f, _targetAngle = 0.0f;
    float _tapTimer = 0.0f; // game time of the touch's landing
    float _fullRotationAngle = 0.0f, _absFullRotationAngle = 0.0f;
    Engine::RoutineId cameraZoom;
    float _speedChangeAngle = 0.0f;
    float _upperAngularVelocity = 0.0f;
    bool _fixedRotating = false, _fixedMoving = false, _shouldRotate = false;
    Engine::Handle<Engine::SceneObject> _defaultCameraTarget, _currentCameraTarget;
    float _currCameraTargetDist = 0.0f, _currCameraTargetYOffset = 0.0f;
    float _currCameraTargetYShiftAllow = 0.0f, _currCameraTargetXShiftAllow = 0.0f;
    float _currCameraTargetFaceAngle = 0.0f;
    bool _pointCameraAtOrigin = false;
    bool _isMoving = false;
    bool _isZoomedIn = false;
    AudioManager::Instance foyerNoiseEvent;
};

} // namespace Quillmere
