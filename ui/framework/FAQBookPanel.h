// Least form: slides in and out and raises its showing event; the topics come later, completing it in
// place.
#pragma once
// The FAQ book: the help topics of the game.

#include "ui/framework/PositionTransitionPanel.h"

namespace Quillmere {

class FAQBookPanel : public PositionTransitionPanel {
public:
    // Keeps the default priority.
    void ConfigurePopUpData() override {}
};

} // namespace Quillmere
