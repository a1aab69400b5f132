// Least form: slides in and out and raises its showing event; the reviews come later, completing it in
// place.
#pragma once
// The review book: the guests' reviews, a page a guest.

#include "ui/framework/PositionTransitionPanel.h"

namespace Quillmere {

class ReviewBookPanel : public PositionTransitionPanel {
public:
    // Keeps the default priority.
    void ConfigurePopUpData() override {}
};

} // namespace Quillmere
