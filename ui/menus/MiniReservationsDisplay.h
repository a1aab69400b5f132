// Least form: the strip that bird and VIP rewards fly to, listing nothing yet, and its expand button's
// blink; the reservation rows come later, completing it in place.
#pragma once
// The HUD strip of waiting reservations, collapsed to its first rows until its button expands it.

#include <cstddef>

#include "engine/scene/Component.h"

namespace Quillmere {

class MiniDisplayMenuButton;

class MiniReservationsDisplay : public Engine::Component {
public:
    static constexpr const char* ContentPath = "ScrollView/Viewport/Content"; // one child a row

    // While the strip is active: the expand button blinks while it is closed and two or more rows wait,
    // and stops otherwise.
    void UpdateScrollViewArrows();
    std::size_t WaitingCount() const;

private:
    MiniDisplayMenuButton* Button() const;
};

} // namespace Quillmere
