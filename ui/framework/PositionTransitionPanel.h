#pragma once
// A popup that slides its "Panel" in from where the template places it (off-screen) to its on-screen
// position, and back. The slide in starts one frame after Show.

#include "engine/base/Vec2.h"
#include "ui/framework/TransitionPanel.h"

namespace Quillmere {

class PositionTransitionPanel : public TransitionPanel {
public:
    Engine::Vec2 _panelOnScreenPosition{0.0f, 0.0f};

protected:
    void Start() override { OnStarted(); }
    // Records the off-screen position: where "Panel" stands before the first frame.
    virtual void OnStarted();
    Engine::Routine DoShow(float transitionTime) override;
    Engine::Routine DoHide(float transitionTime) override;
    // Puts "Panel" back where the next show slides it in from, without moving.
    void PlaceOffScreen();

private:
    Engine::Routine Move(Engine::Vec2 to, float transitionTime, float (*easing)(float));

    Engine::Vec2 _panelOffScreenPosition{0.0f, 0.0f};
};

} // namespace Quillmere
