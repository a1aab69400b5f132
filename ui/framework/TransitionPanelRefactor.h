#pragma once
// A self-contained sliding panel: it moves its own rectangle between two anchored positions with
// replaceable show and hide transitions and raises an event around each; no blocker, queue or sound.

#include <functional>

#include "engine/base/Event.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class TransitionPanelRefactor : public Engine::Component {
public:
    using TransitionStrategy = std::function<Engine::Routine()>;

    // Set on the template.
    float TransitionTime = 0.2f; // seconds
    Engine::Vec2 OffScreenPosition;
    Engine::Vec2 OnScreenPosition;

    // Show activates the object and slides it on screen; Hide slides it off and deactivates it. Each does
    // nothing when the panel already is (or is going) that way; either stops the other's transition.
    virtual void Show();
    virtual void Hide();
    bool Showing() const { return _showing; }

    // The transitions; by default eased moves between the two positions over TransitionTime.
    TransitionStrategy ShowTransitionStrategy;
    TransitionStrategy HideTransitionStrategy;

    Engine::Event<> OnShowing;
    Engine::Event<> OnShown;
    Engine::Event<> OnHiding;
    Engine::Event<> OnHidden;

protected:
    void Awake() override;

private:
    Engine::Routine Move(Engine::Vec2 from, Engine::Vec2 to, float duration, float (*easing)(float));
    Engine::Routine ShowSequence();
    Engine::Routine HideSequence();
    void StopTransition();

    bool _showing = false;
    Engine::RoutineId _transitioning;
    Engine::RectTransform* _panelTransform = nullptr; // its own
};

} // namespace Quillmere
