#pragma once
// The device's touches as the camera rig reads them.

#include <vector>

#include "engine/input/Touch.h"

namespace Quillmere {

class NonARInputHelper {
public:
    // A new list of the current touches, in the order the platform reports them.
    static std::vector<Engine::Touch> GetTouches();
};

} // namespace Quillmere
