#pragma once
// The trail a swipe leaves behind the blade.

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class BladeTrail : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<BladeTrail> {};
};

} // namespace Quillmere
