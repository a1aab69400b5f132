#pragma once
// A popup that grows its "Panel" from its current scale to full size, and shrinks it to nothing; the
// motion starts at once and is linear.

#include "ui/framework/TransitionPanel.h"

namespace Quillmere {

class ScaleTransitionPanel : public TransitionPanel {
protected:
    Engine::Routine DoShow(float transitionTime) override;
    Engine::Routine DoHide(float transitionTime) override;

private:
    Engine::Routine ScaleTo(float to, float transitionTime);
};

} // namespace Quillmere
