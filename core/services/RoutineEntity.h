#pragma once
// A routine host that goes with the main scene, for managers that want one of their own; made by its
// factory under the group object "RoutineEntities".

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class RoutineEntity : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<RoutineEntity> {};
};

} // namespace Quillmere
