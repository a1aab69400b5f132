#pragma once
// Marks the template of the leaf burst; it has no behaviour of its own.

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class LeavesExplodeBehaviour : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<LeavesExplodeBehaviour> {};
};

} // namespace Quillmere
