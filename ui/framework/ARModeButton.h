#pragma once
// The HUD's switch between the AR mode and the orbiting camera: shown only on a device that can do AR,
// once its check has finished; a tap reports itself and then toggles the mode.

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class ARManager;

class ARModeButton : public Engine::Component {
public:
    // Injected; the visibility follows the AR check from now on.
    void Initialize(ARManager& arManager);

    // Hides the button whatever the device can do.
    bool ForceDisable() const { return _forceDisable; }
    void ForceDisable(bool disable);

    // The button's action: OnTapped, then the mode toggle when the device can do AR.
    void DoTap();

    Engine::RectTransform* RectTransform() const { return _rectTransform; }

    // On every tap, before the toggle.
    Engine::Event<ARModeButton&>& OnTapped() { return _onTapped; }

protected:
    void Start() override { ApplyVisibility(); }

private:
    // Active exactly when the check has finished, the device can do AR and nothing forces it off.
    void ApplyVisibility();
    bool CanToggle() const;

    Engine::Event<ARModeButton&> _onTapped;
    Engine::Subscription _click;
    Engine::RectTransform* _rectTransform = nullptr;
    bool _forceDisable = false;
    ARManager* _arManager = nullptr;
};

} // namespace Quillmere
