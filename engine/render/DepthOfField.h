#pragma once
// The depth-of-field settings of a post-processing volume. The headless picture does not blur; the
// window backend reads these values.

namespace Engine {

struct DepthOfField {
    float focusDistance = 10.0f; // world units from the camera
    float aperture = 5.6f;       // f-stop
    float focalLength = 50.0f;   // millimetres
};

} // namespace Engine
