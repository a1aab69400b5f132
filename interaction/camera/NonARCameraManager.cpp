/*
 * Turns touches into taps and drags and moves the camera rig between its targets. Update reads the
 * touches and gathers drag distance in _deltaX and _deltaY; the fixed step spends it as spin or
 * orbit, and LateUpdate then turns the camera towards the rig. SetCameraTarget stores the framing
 * of a new target, then starts either the move routine at once or a turn that Update drives and
 * that starts the move part-way. The default target decides the mode: while it is current, drags
 * spin the rig and no turn is made.
 */
#include "interaction/camera/NonARCameraManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARFocusObject.h"
#include "interaction/camera/NonARInputHelper.h"
#include "interaction/camera/PostProcessorEffect.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/GameTreeEntity.h"
#include "world/entities/IInteractable.h"

namespace Quillmere {

namespace {

constexpr float kRestingHeight = 21.0f;

// Distance and anchor height of the tree framings by the tree's data id.
struct TreeFraming {
    const char* dataID;
    float distance;
    float height;
};
constexpr TreeFraming kTreeFramings[] = {{"001", 1.3f, 0.45f}, {"002", 2.5f, 1.05f}, {"003", 3.0f, 1.2f}};

// A t outside 0 to 1 goes past the ends. From 0.04 to 0.12, a t of 1.5 gives 0.16.
float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

// In [0, 360).
float Yaw(const Engine::Transform& transform) {
    return transform.GetEulerAngles().y;
}

// The bird builders target the bird itself; a focus point under a bird stands for it as well.
BirdEntity* BirdOf(const Engine::SceneObject& target) {
    // The object itself is tried before its parent, and null comes back when neither carries a
    // bird.
    if (auto* bird = target.GetComponent<BirdEntity>()) return bird;
    return target.GetParent() ? target.GetParent()->GetComponent<BirdEntity>() : nullptr;
}

} // namespace

void NonARCameraManager::Initialise(UIManager& uIManager, DataManager& dataManager,
                                    AudioManager& audioManager, SettingsManager& settingsManager,
                                    MainMenu& mainMenu, RadialMenuManager& radialMenuManager,
                                    ARManager& aRManager) {
    _uiManager = &uIManager;
    _dataManager = &dataManager;
    _audioManager = &audioManager;
    _settingsManager = &settingsManager;
    _mainMenu = &mainMenu;
    _radialMenuManager = &radialMenuManager;
    _arManager = &aRManager;
}

void NonARCameraManager::Start() {
    CameraTransform();
    _rb = GetComponent<Engine::Rigidbody>();
    if (!_rb) {
        Engine::Log::Error(GetSceneObject().GetName() + " has no Rigidbody: the rig is given one");
        _rb = GetSceneObject().AddComponent<Engine::Rigidbody>();
    }
    _touchDown = false;
    _deltaX = _deltaY = 0.0f;
    // Kept because a turn sets the drag to zero and FinishRotateToCameraTarget has to put it back.
    _defaultAngDrag = _rb->GetAngularDrag();
    _rb->SetMaxAngularVelocity(_maxUpperAngularVelocity);
    // Makes a drag count by its share of the screen width. At 1080 pixels the factor is 0.75, so
    // 108 pixels weigh 108 / 0.75 = 144, the same as 144 pixels on a 1440 screen.
    _screenSizeXMult = static_cast<float>(Engine::Screen::GetWidth()) / 1440.0f;
    if (Engine::SceneObject* child = GetSceneObject().FindChild(PostProcessingObjectPath))
        _postProcessorEffect = child->GetComponent<PostProcessorEffect>();
    if (_audioManager) foyerNoiseEvent = _audioManager->CreateEvent("AMB/Foyer_Noise");
    if (!IsAROn()) GetTransform().SetLocalPosition({0.0f, kRestingHeight, 0.0f});
}

Engine::Transform* NonARCameraManager::CameraTransform() {
    // The lookup is repeated whenever the handle is empty, so a replaced main camera is picked up.
    // Callers must still expect null when there is none.
    if (!_camera) {
        if (Engine::Camera* main = Engine::Camera::GetMain()) _camera = &main->GetSceneObject();
    }
    return _camera ? &_camera->GetTransform() : nullptr;
}

bool NonARCameraManager::IsAROn() const {
    // Without a settings manager the AR mode counts as off.
    return _settingsManager && _settingsManager->EnableARMode();
}

float NonARCameraManager::AnchorYaw() const {
    return Yaw(GetTransform());
}

float NonARCameraManager::AngularVelocityY() const {
    return _rb ? _rb->GetAngularVelocity().y : 0.0f;
}

bool NonARCameraManager::IsTouchValid(const Engine::Touch&) const {
    return _uiManager->IsNonARRotationAllowed();
}

float NonARCameraManager::SineInOut(float t) {
    // Eases in and out: 0 gives 0, 0.25 gives about 0.15, 0.5 gives 0.5 and 1 gives 1.
    return (1.0f - std::cos(std::numbers::pi_v<float> * t)) / 2.0f;
}

// Touches.

void NonARCameraManager::Update() {
    if (!IsAROn()) timeSinceCameraMoved += Engine::Time::deltaTime();
    if ((_mainMenu && _mainMenu->ActiveMenu()) || (_radialMenuManager && _radialMenuManager->CurrentMenu()))
        timeSinceCameraMoved = 0.0f;
    const std::vector<Engine::Touch> touches = NonARInputHelper::GetTouches();
    // A release shows only as a frame without touches, so EndTouch works from the last recorded
    // position. A second finger neither starts nor moves a touch, and does not end one.
    if (touches.empty() && _touchDown) {
        EndTouch();
        timeSinceCameraMoved = 0.0f;
    }
    if (touches.size() == 1) {
        const Engine::Touch& touch = touches.front();
        const Engine::EventSystem* events = Engine::EventSystem::GetCurrent();
        if (events && events->IsPointerOverUI(touch.fingerId)) {
            timeSinceCameraMoved = 0.0f;
        } else if (touch.phase == Engine::TouchPhase::Began) {
            StartTouch(touch);
        } else if (_touchDown && touch.phase == Engine::TouchPhase::Moved &&
                   (Engine::Time::time() - _tapTimer > TAP_RELEASE_THRESHOLD ||
                    std::fabs(touch.position.x - _firstTouchX) > TAP_X_DELTA_THRESHOLD)) {
            // MoveTouch sets the timer back to 0 on each drag frame, so the sound marks the start
            // of a drag after a pause and is not repeated during a steady one.
            if (timeSinceCameraMoved > 0.05f && _audioManager)
                _audioManager->PlayAudioClipOneShot("UI/Zoom_In", AudioGlobalClipTypes::SFX);
            MoveTouch(touch);
        }
    }
    if (_fixedRotating) DuringRotateToCameraTarget();
}

void NonARCameraManager::StartTouch(const Engine::Touch& touch) {
    // A refused touch leaves _touchDown false, so neither a drag nor a tap can come of it,
    // whatever the tap permission says at its release.
    if (!_uiManager->IsNonARRotationAllowed()) return;
    _touchDown = true;
    _firstTouchX = _currTouchX = touch.position.x;
    _currTouchY = touch.position.y;
    _deltaX = _deltaY = 0.0f;
    _tapTimer = Engine::Time::time();
}

void NonARCameraManager::MoveTouch(const Engine::Touch& touch) {
    timeSinceCameraMoved = 0.0f;
    // Summed, as several frames may pass between two physics steps. A finger going from 100 to 130
    // adds -30, hence the sign changes in EvaluatePhysics.
    _deltaX += _currTouchX - touch.position.x;
    _deltaY += _currTouchY - touch.position.y;
    _currTouchX = touch.position.x;
    _currTouchY = touch.position.y;
}

void NonARCameraManager::EndTouch() {
    // Within the first half second a position is recorded only when it lies more than 5 pixels
    // sideways from the landing. A quick drag that comes back to its start is therefore still no
    // tap.
    if (Engine::Time::time() - _tapTimer < TAP_RELEASE_THRESHOLD &&
        std::fabs(_currTouchX - _firstTouchX) < TAP_X_DELTA_THRESHOLD && CanTap())
        SendTap();
    // Cleared only after SendTap, which aims its ray with the current touch position.
    _touchDown = false;
    _firstTouchX = _currTouchX = _currTouchY = 0.0f;
}

bool NonARCameraManager::CanTap() const {
    const Engine::EventSystem* events = Engine::EventSystem::GetCurrent();
    if (events && events->IsPointerOverUI()) return false;
    return _uiManager->AreNonARTapsAllowed();
}

void NonARCameraManager::SendTap() {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) return;
    // All hits are needed, not just the nearest, because an object in front may refuse the tap and
    // let it through to one behind.
    auto hits =
        Engine::Physics::RaycastAll(camera->ScreenPointToRay({_currTouchX, _currTouchY}), TapRayLength);
    if (hits.empty()) return;
    // Nearest first, equal distances in the query's order, for the focus and the interaction alike.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    // The nearest object able to absorb focus claims the tap. If there is none, the second pass
    // may offer it to each interactable hit in turn.
    NonARFocusObject* focus = nullptr;
    for (const auto& hit : hits) {
        if (!hit.transform) continue;
        auto* candidate = hit.transform->GetSceneObject().GetComponent<NonARFocusObject>();
        if (candidate && candidate->CanAbsorbFocus()) {
            focus = candidate;
            break;
        }
    }
    if (focus) Engine::Log::Info("Focus: " + focus->GetSceneObject().GetName());
    for (const auto& hit : hits) {
        if (!hit.transform) continue;
        Engine::SceneObject& object = hit.transform->GetSceneObject();
        auto* interactable = object.GetComponent<IInteractable>();
        // With a focus chosen, only its own object may interact, even if another interactable lies
        // nearer.
        if (!interactable || (focus && &object != &focus->GetSceneObject())) continue;
        // A refusal moves on to the next hit; the first acceptance ends the tap, so at most one
        // object reacts.
        if (interactable->Interact()) {
            Engine::Log::Info("Interacted with: " + object.GetName());
            return;
        }
    }
}

void NonARCameraManager::OnFixedStep() {
    if (_deltaX != 0.0f || _deltaY != 0.0f) EvaluatePhysics();
}

bool NonARCameraManager::CanFreeRotate() const {
    // Both handles are tested because two empty ones could compare equal, and without a target the
    // rig should not count as resting.
    return _currentCameraTarget && _defaultCameraTarget && _currentCameraTarget == _defaultCameraTarget;
}

void NonARCameraManager::EvaluatePhysics() {
    if (IsAROn()) return;
    const float step = Engine::Time::fixedDeltaTime();
    if (CanFreeRotate()) {
        // Acceleration leaves the mass out, and the body keeps spinning until its angular drag
        // slows it. At a width of 1440, 100 pixels with a multiplier of 70 and a step of 0.02 s
        // give 100 * 70 * 0.02 / -1 = -140.
        if (_rb)
            _rb->AddTorque(GetTransform().Up() * (_deltaX * _xRotMult * step / -_screenSizeXMult),
                           Engine::ForceMode::Acceleration);
    } else {
        Engine::Transform* camera = CameraTransform();
        if (Engine::SceneObject* target = _currentCameraTarget.Get(); target && camera) {
            const Engine::Vec3 pivot = target->GetTransform().GetPosition();
            // Here the camera itself circles the target while the rig stays still. Both axes are
            // the camera's own, and the second is read after the first rotation has been applied.
            camera->RotateAround(pivot, camera->Up(), _deltaX * -CAMERA_ORBIT_X_SENSITIVITY * step);
            camera->RotateAround(pivot, camera->Right(), _deltaY * CAMERA_ORBIT_Y_SENSITIVITY * step);
        }
        // The orbit changes the camera's position, so LateUpdate is asked to aim it again.
        _pointCameraAtOrigin = true;
    }
    // The distance is spent; left in place, it would be applied again on every later step.
    _deltaX = _deltaY = 0.0f;
}

void NonARCameraManager::LateUpdate() {
    Engine::Transform* camera = CameraTransform();
    if (_pointCameraAtOrigin && _currentCameraTarget && camera) {
        const Engine::Vec3 position = camera->GetPosition();
        // The cross product with up leaves only the horizontal distance between camera and target.
        // It weights the aim below: 0.2 or more gives the full look rotation, 0.1 gives half.
        // Close to straight above or below the target the weight nears 0, where looking along the
        // up axis would make the camera flip.
        const float d = Engine::Vec3::Cross(Engine::Vec3::Up(),
                                            position - _currentCameraTarget->GetTransform().GetPosition())
                            .Magnitude();
        const Engine::Vec3 forward = GetTransform().GetPosition() - position;
        // A camera sitting on the rig's position has no direction to look in, so its rotation is
        // kept.
        if (forward.SqrMagnitude() > 1e-12f) {
            const Engine::Quaternion look = Engine::Quaternion::LookRotation(forward, Engine::Vec3::Up());
            camera->SetRotation(
                Engine::Quaternion::Lerp(camera->GetRotation(), look, std::clamp(5.0f * d, 0.0f, 1.0f)));
        }
    }
    // A request lasts one frame, so whatever moves the camera has to ask again each time.
    _pointCameraAtOrigin = false;
}

// Targeting.

void NonARCameraManager::SetDefaultCameraTarget(Engine::SceneObject& newDefault) {
    _defaultCameraTarget = &newDefault;
    // Goes through the full zoom-out, so the sound and the OnObjectZoomedOut event come with a new
    // default as well.
    ResetCameraTarget();
}

void NonARCameraManager::SetCameraTarget(Engine::SceneObject* newTarget, bool, bool onlyZoomIn) {
    if (IsAROn()) return;
    // The destroyed check comes before the component lookup, and a missing focus leaves all target
    // fields untouched.
    NonARFocusObject* focus =
        newTarget && !newTarget->IsDestroyed() ? newTarget->GetComponent<NonARFocusObject>() : nullptr;
    // A zoom onto an empty slot or a vanished object keeps the camera where it is.
    if (!focus || !newTarget->GetParent()) {
        Engine::Log::Warning(std::string("The camera cannot target ") +
                             (newTarget ? newTarget->GetName() : "nothing") +
                             ": it needs a NonARFocusObject and a parent");
        return;
    }
    // Saved before the overwrite, as it is the only way to tell below that the same object was
    // targeted twice.
    const Engine::Handle<Engine::SceneObject> previous = _currentCameraTarget;
    _currentCameraTarget = newTarget;
    _currCameraTargetDist = focus->NonARCameraDist();
    _currCameraTargetFaceAngle = focus->FaceAngle();
    _currCameraTargetYOffset = focus->CameraYOffset();
    _currCameraTargetXShiftAllow = focus->XCameraShiftAllowance();
    _currCameraTargetYShiftAllow = focus->YCameraShiftAllowance();
    if (_postProcessorEffect) _postProcessorEffect->TryZoomFocus(_currCameraTargetDist);

    _shouldRotate = true;
    if (_currentCameraTarget == _defaultCameraTarget) {
        _shouldRotate = false;
    } else if (_currentCameraTarget == previous && !onlyZoomIn) {
        // Calls back into this method with the default target, which takes the first branch and so
        // cannot recurse further. That inner call has already started the move, hence the return.
        ResetCameraTarget();
        return;
    }
    // Runs after the focus object's values are stored because it replaces some of them.
    ApplyTreeOrBirdFraming(*newTarget);
    if (_currentCameraTarget != _defaultCameraTarget) {
        _isZoomedIn = true;
        OnObjectZoomedIn.Raise();
    }
    if (_shouldRotate) {
        // The rig turns to the parent's yaw plus the face angle, wrapped to one circle: 300 + 90 =
        // 390 becomes 30.
        StartRotateToCameraTarget(
            std::fmod(Yaw(newTarget->GetParent()->GetTransform()) + _currCameraTargetFaceAngle, 360.0f));
    } else {
        StartMoveToCameraTarget();
    }
}

void NonARCameraManager::ApplyTreeOrBirdFraming(Engine::SceneObject& target) {
    // Safe to dereference only because SetCameraTarget refuses targets without a parent.
    Engine::SceneObject& parent = *target.GetParent();
    if (auto* tree = parent.GetComponent<GameTreeEntity>()) {
        for (const TreeFraming& framing : kTreeFramings) {
            // A tree whose id is not in the table keeps the distance and height of its focus
            // object.
            if (tree->DataID() != framing.dataID) continue;
            _currCameraTargetDist = framing.distance;
            _currCameraTargetYOffset = framing.height;
        }
        return;
    }
    BirdEntity* bird = BirdOf(target);
    if (!bird || !_dataManager) return;
    const BirdData* data = _dataManager->GetBirdDataByID(bird->DataID());
    if (!data) return;
    // Places the bird's size between the two limits: with the default tuning, size 11 gives t = 0
    // and a distance of 0.25, size 64 gives t = 1 and 0.85. Sizes beyond the limits extend the
    // line.
    const float t = (static_cast<float>(data->Size) - _minBirdSize) / (_maxBirdSize - _minBirdSize);
    _currCameraTargetYOffset = LerpUnclamped(_minYOffset, _maxYOffset, t);
    _currCameraTargetDist = LerpUnclamped(_minZOffset, _maxZOffset, t);
    _currCameraTargetXShiftAllow = _currCameraTargetYShiftAllow = LerpUnclamped(_minShift, _maxShift, t);
}

void NonARCameraManager::ResetCameraTarget() {
    if (_isMoving && cameraZoom) StopCameraMovement();
    AudioManager::StopIfPlaying(foyerNoiseEvent);
    if (_audioManager) _audioManager->PlayAudioClipOneShot("UI/Zoom_Out", AudioGlobalClipTypes::SFX);
    // Cleared before the event, so subscribers already read the rig as zoomed out, though the
    // current target is still the old one until the call below.
    _isZoomedIn = false;
    OnObjectZoomedOut.Raise();
    // Without a default target the camera stays where it is.
    if (_defaultCameraTarget) SetCameraTarget(_defaultCameraTarget.Get(), false, false);
    AudioManager::ZoomOutFromEntity();
}

void NonARCameraManager::StopCameraMovement() {
    if (cameraZoom) StopRoutine(cameraZoom);
    cameraZoom = {};
    // A stopped routine never reaches its own ending, so its flags are cleared here. The rig and
    // camera stay wherever the move had brought them.
    FinishMoveToCameraTarget();
}

// Turning.

void NonARCameraManager::StartRotateToCameraTarget(float angle) {
    if (_rb) {
        // Drag would work against the speed that DuringRotateToCameraTarget sets on each frame.
        _rb->SetDrag(0.0f);
        _rb->SetAngularDrag(0.0f);
    }
    _originAngle = AnchorYaw();
    _targetAngle = angle;
    _fixedRotating = true;
    // The move of this turn starts anew at its first quarter.
    _fixedMoving = false;
    float full = _targetAngle - _originAngle;
    // Brings the turn into a positive angle first: from 350 to 10 is -340, which becomes 20.
    if (full < 0.0f) full += 360.0f;
    const float w = AngularVelocityY();
    // A rig already spinning keeps its direction, even if that is the longer way; a nearly still
    // one takes the shorter. From 10 to 350 at rest, 340 becomes -20. From 350 to 10 with a speed
    // of -1, 20 becomes -340.
    if (w < -0.1f || (std::fabs(w) <= 0.1f && full > 180.0f)) full = -(360.0f - full);
    _fullRotationAngle = full;
    _absFullRotationAngle = std::fabs(full);
    _speedChangeAngle = _maxSpeedChangeAngle;
    if (_absFullRotationAngle < 2.0f * _maxSpeedChangeAngle) {
        // A turn too short for both full ramps is split in half and its top speed lowered to
        // match. With the defaults, 40 degrees gives ramps of 20 and a top speed of 20 / 50 * 5 =
        // 2.
        _speedChangeAngle = _absFullRotationAngle / 2.0f;
        _upperAngularVelocity =
            (_absFullRotationAngle / 2.0f) / _maxSpeedChangeAngle * _maxUpperAngularVelocity;
    } else {
        _upperAngularVelocity = _maxUpperAngularVelocity;
    }
    // Under one degree there is nothing to animate: the move starts at once and the yaw is set
    // directly.
    if (_absFullRotationAngle < 1.0f) {
        StartMoveToCameraTarget();
        FinishRotateToCameraTarget();
    }
}

void NonARCameraManager::DuringRotateToCameraTarget() {
    const bool positive = _fullRotationAngle > 0.0f;
    float covered = AnchorYaw() - _originAngle;
    // The yaw jumps between 360 and 0, so the difference is brought back to the turn's direction:
    // from 350 to 5 reads -345 and becomes 15.
    if (positive && covered < 0.0f) covered += 360.0f;
    if (!positive && covered > 0.0f) covered -= 360.0f;
    covered = std::fabs(covered);
    if (!_fixedMoving &&
        (_absFullRotationAngle < 10.0f || covered > _absFullRotationAngle * _cameraMoveDelay))
        StartMoveToCameraTarget();
    float v = _upperAngularVelocity;
    if (covered < _speedChangeAngle) {
        // At the very start the covered angle is about 0, which would give no speed and leave the
        // rig standing. Using 1 degree instead gives 1 / 50 * 5 = 0.1 to set off with.
        const float c = covered > 0.1f ? covered : 1.0f;
        // The current speed is the lower bound, so a spin already under way is not braked by the
        // ramp.
        v = std::max(std::fabs(AngularVelocityY()), c / _speedChangeAngle * _upperAngularVelocity);
    }
    if (covered > _absFullRotationAngle - _speedChangeAngle) {
        // Falls with the angle left: 25 of 50 degrees gives half the top speed. It would only
        // creep towards zero, so the turn ends at 0.03, about 0.3 degrees short with the defaults.
        // An overshoot makes it negative and ends the turn too.
        v = (_absFullRotationAngle - covered) / _speedChangeAngle * _upperAngularVelocity;
        if (v <= 0.03f) {
            FinishRotateToCameraTarget();
            return;
        }
    }
    if (_rb) _rb->SetAngularVelocity({0.0f, positive ? v : -v, 0.0f});
    OnCameraPositionMoved.Raise();
}

void NonARCameraManager::FinishRotateToCameraTarget() {
    if (_rb) {
        _rb->SetDrag(_defaultAngDrag);
        _rb->SetAngularDrag(_defaultAngDrag);
        // The remaining spin has to stop before the yaw is set, or the rig would drift off the
        // exact angle. Only the yaw is replaced; the other two angles are kept.
        _rb->SetAngularVelocity({});
    }
    const Engine::Vec3 euler = GetTransform().GetEulerAngles();
    GetTransform().SetEulerAngles({euler.x, _targetAngle, euler.z});
    _originAngle = _targetAngle = _absFullRotationAngle = 0.0f;
    _fixedRotating = false;
}

// Moving.

void NonARCameraManager::StartMoveToCameraTarget() {
    // Ends a running move first, so two routines never pull on the rig together. It also clears
    // _fixedMoving, which is why the flag is set after it.
    StopCameraMovement();
    _fixedMoving = true;
    cameraZoom = StartRoutine(MoveCamera());
}

void NonARCameraManager::FinishMoveToCameraTarget() {
    _fixedMoving = false;
    _isMoving = false;
}

Engine::Routine NonARCameraManager::MoveCamera() {
    _isMoving = true;
    co_await Engine::NextFrame{};
    // Read after the wait, so the routine uses the target current at that moment, and the target
    // or camera may have gone in the meantime.
    Engine::SceneObject* target = _currentCameraTarget.Get();
    Engine::Transform* camera = CameraTransform();
    if (!target || target->IsDestroyed() || !camera) {
        FinishMoveToCameraTarget();
        co_return;
    }
    if (BirdEntity* bird = BirdOf(*target); bird && bird->Instance)
        AudioManager::ZoomInOnEntity(bird->Instance->SlotID);
    Engine::Transform& anchor = GetTransform();
    const Engine::Vec3 anchorStart = anchor.GetPosition();
    // Both end points are fixed here, so a target that moves during the glide is not followed.
    const Engine::Vec3 anchorEnd =
        target->GetTransform().GetPosition() + Engine::Vec3{0.0f, _currCameraTargetYOffset, 0.0f};
    const Engine::Vec3 cameraStart = camera->GetLocalPosition();
    // The camera ends straight behind the rig on its local z axis, while the rig itself carries
    // the height offset.
    const Engine::Vec3 cameraEnd{0.0f, 0.0f, -_currCameraTargetDist};
    for (float t = 0.0f; t <= _focusChangeTime; t += Engine::Time::deltaTime()) {
        const float k = SineInOut(t / _focusChangeTime);
        anchor.SetPosition(anchorStart + (anchorEnd - anchorStart) * k);
        // Fetched anew on each pass because the camera may be destroyed or replaced between
        // frames; the rig goes on without it.
        camera = CameraTransform();
        if (camera) camera->SetLocalPosition(cameraStart + (cameraEnd - cameraStart) * k);
        _pointCameraAtOrigin = true;
        OnCameraPositionMoved.Raise();
        co_await Engine::WaitForEndOfFrame{};
    }
    // The loop ends when t passes the duration, usually with the last step a little short, so the
    // exact end positions are set here.
    anchor.SetPosition(anchorEnd);
    if ((camera = CameraTransform())) camera->SetLocalPosition(cameraEnd);
    _pointCameraAtOrigin = true;
    FinishMoveToCameraTarget();
    // Forgets the finished routine, so a later StopCameraMovement does not try to stop it.
    cameraZoom = {};
}

} // namespace Quillmere
