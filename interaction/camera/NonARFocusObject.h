#pragma once
// What the orbiting camera needs of an object it can target, and whether a tap ray stops at it.

#include <functional>

#include "engine/scene/Component.h"

namespace Quillmere {

class NonARFocusObject : public Engine::Component {
public:
    using Predicate = std::function<bool()>;

    bool canFocus = true;
    bool shouldFocus = true;
    float nonARCameraDist = 5.0f;
    float cameraYOffset = 1.5f;
    float faceAngle = 180.0f;
    float xCameraShiftAllowance = 0.4f;
    float yCameraShiftAllowance = 0.4f;
    Predicate CanAbsorbFocusFunc;
    Predicate ShouldFocusFunc;

    float NonARCameraDist() const { return nonARCameraDist; }
    float CameraYOffset() const { return cameraYOffset; }
    void SetCameraYOffset(float offset) { cameraYOffset = offset; }
    float FaceAngle() const { return faceAngle; }
    void SetFaceAngle(float angle) { faceAngle = angle; }
    // Copied by the camera when it targets the object; nothing reads them further.
    float XCameraShiftAllowance() const { return xCameraShiftAllowance; }
    float YCameraShiftAllowance() const { return yCameraShiftAllowance; }

    // Fills the predicates still unset with ones answering the flags; a derived class calls it first.
    virtual void OnCreated();
    virtual bool CanAbsorbFocus() const { return CanAbsorbFocusFunc(); }
    virtual bool ShouldFocus() const { return ShouldFocusFunc(); }

protected:
    void Awake() override { OnCreated(); }
};

} // namespace Quillmere
