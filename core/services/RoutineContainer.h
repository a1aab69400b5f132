#pragma once
// The project-wide routine host: an empty component on an object of its own that survives scene
// loads, for plain services that run routines (the ordered start, scene-load waits, the save loop).

#include "engine/scene/Component.h"

namespace Quillmere {

class RoutineContainer : public Engine::Component {};

} // namespace Quillmere
