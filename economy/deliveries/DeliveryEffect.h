// Least form: the chest-opening effect never shows; its chest, its opening and its rewards come later,
// completing it in place.
#pragma once
// The full-screen effect that opens an arrived delivery's chest.

#include "engine/scene/Component.h"

namespace Quillmere {

class DeliveryEffect : public Engine::Component {
public:
    // True while the effect covers the screen.
    bool IsShowing() const { return false; }
};

} // namespace Quillmere
