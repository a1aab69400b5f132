#pragma once
// Marks the template of the rain splash; it has no behaviour of its own.

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class RainSplashBehaviour : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<RainSplashBehaviour> {};
};

} // namespace Quillmere
