#pragma once
// The desktop has no AR tracking: the session is unsupported from the start and finds nothing.

#include "engine/device/ar/IARTracking.h"

namespace Engine {

class DesktopARTracking : public IARTracking {
public:
    DesktopARTracking() { SetState(ARSessionState::Unsupported); }
    Routine CheckAvailability() override { co_return; }
};

} // namespace Engine
