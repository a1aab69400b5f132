#pragma once
// Marks the template of the touch highlight; it has no behaviour of its own.

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class HighlightTouchBehaviour : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<HighlightTouchBehaviour> {};
};

} // namespace Quillmere
