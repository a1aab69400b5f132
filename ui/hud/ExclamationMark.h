#pragma once
// The base of the HUD buttons that draw the eye when something waits behind them: an exclamation mark
// on the button, hidden at first, that wiggles until stopped, and a double pulse of the whole button.
// Subclasses decide when the mark shows; each time they do, the mark is switched, every animation of
// the button stops, and a shown mark wiggles anew from the start of its cycle (SetMarkShown).

#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Quillmere {

class ExclamationMark : public Engine::Component {
public:
    // Each stops its running animation; `active` starts a new one. The wiggle repeats every 1.8 s
    // (swings of +-15 degrees, then a rest of 1 s); the pulse swells the button to 1.5 twice in 1.3 s.
    void Wiggle(bool active);
    void Pulsate(bool active);

    // The mark's image (child "ExclamationMark"); null when the button has none.
    Engine::Image* ExclamationImage();
    bool IsMarkShown();

protected:
    void Awake() override { OnCreated(); }
    // A button hidden while its mark was shown wiggles again when it is back.
    void OnEnable() override;
    // Finds the mark and switches it off; once.
    void OnCreated();
    // The subclasses' one way to re-decide: switches the mark, stops every animation of the button and
    // wiggles a shown mark (once the button is active).
    void SetMarkShown(bool shown);

private:
    Engine::Routine WiggleLoop();
    Engine::Routine PulseOnce();

    Engine::Handle<Engine::Image> _exclamationImage;
    bool _created = false;
    Engine::RoutineId _pulsating;
    Engine::RoutineId _wiggling;
};

} // namespace Quillmere
