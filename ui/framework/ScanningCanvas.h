#pragma once
// The overlay of the AR mode until the tree is placed: "Scanning..." animates while no floor has been
// found, and a button leaves the AR mode. Without the AR setting it removes itself at once.

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Quillmere {

class ARManager;
class SettingsManager;

class ScanningCanvas : public Engine::Component {
public:
    static constexpr float StepSeconds = 0.5f;

    // Injected: removes the overlay without the AR setting, else shows it and starts scanning.
    void Initialise(SettingsManager& settingsManager, ARManager& arManager);

    void OnEnable() override;

    // The first floor plane was found: the text stops and hides.
    void FoundPlane();
    // The tree was placed.
    void Disable();

private:
    // "Scanning.", "Scanning..", "Scanning..." in turn, a step each half second, while scanning.
    Engine::Routine DoScanning();

    Engine::Handle<Engine::Text> _scanningText;
    Engine::Handle<Engine::Button> _button;
    Engine::Subscription _exit;
    bool _scanning = false;
    bool _arMode = false;
    bool _planeFound = false;
    ARManager* _arManager = nullptr;
};

} // namespace Quillmere
