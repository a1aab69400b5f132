#pragma once
// The rig's depth of field: on every targeting it glides the focus distance, aperture and focal length
// of the post-processing volume on its object to values derived from the target's camera distance,
// over one second. A volume without depth-of-field settings makes every call do nothing.

#include <cstdint>

#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class PostProcessVolume;
struct DepthOfField;
} // namespace Engine

namespace Quillmere {

class PostProcessorEffect : public Engine::Component {
public:
    bool ZoomedIn = false; // nothing reads it
    // Camera distances mapped onto the near and far ends, and the settings at those ends.
    float cameraMinDist = 0.25f;
    float cameraMaxDist = 5.0f;
    float maxFocusDist = 1.0f;
    float maxAperture = 25.0f;
    std::int32_t maxFocalLength = 60;
    float minFocusDist = 0.15f;
    float minAperture = 10.0f;
    std::int32_t minFocalLength = 20;

    // Maps the distance (not clamped), logs the values and glides to them.
    void TryZoomFocus(float distance);
    // Stops the running glide and starts one to these values from wherever the settings stand.
    void SetDepth(float focusDistance, float aperture, std::int32_t focalLength);
    bool IsFocusing() const { return IsRunning(focusRoutine); }

protected:
    void Start() override { depth(); }

private:
    Engine::Routine Focus(float focusDistance, float aperture, std::int32_t focalLength);
    // The depth-of-field settings of the volume on this object, or none.
    Engine::DepthOfField* depth();

    Engine::Handle<Engine::PostProcessVolume> volume;
    Engine::RoutineId focusRoutine;
};

} // namespace Quillmere
