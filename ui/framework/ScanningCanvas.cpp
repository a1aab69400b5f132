/*
 * Shows a cycling scanning text in AR mode until a plane is found, and offers a button that leaves
 * the mode. Initialise asks the settings manager for AR mode and destroys the object if that is
 * refused. OnEnable starts the text and FoundPlane ends it for good.
 */
#include "ui/framework/ScanningCanvas.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interaction/ar/ARManager.h"
#include "ui/framework/SettingsManager.h"

namespace Quillmere {

void ScanningCanvas::Initialise(SettingsManager& settingsManager, ARManager& arManager) {
    _arManager = &arManager;
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* text = self.FindChild("ScanningText"))
        _scanningText = text->GetComponent<Engine::Text>();
    if (Engine::SceneObject* button = self.FindChild("Button"))
        _button = button->GetComponent<Engine::Button>();
    if (!_scanningText || !_button)
        Engine::Log::Error(self.GetName() + " has no \"ScanningText\" or \"Button\"");
    if (!settingsManager.EnableARMode()) {
        Engine::SceneObject::Destroy(&self);
        return;
    }
    // Set before the object is activated, because OnEnable starts scanning only when this flag is
    // up.
    _arMode = true;
    self.SetActive(true); // scanning starts once the scene is active too
    if (_button) _exit = _button->OnClick.SubscribeScoped([this] { _arManager->EnableARMode(false); });
}

void ScanningCanvas::OnEnable() {
    if (_arMode && !_planeFound && !_scanning) StartRoutine(DoScanning());
}

// The flag keeps a later OnEnable from starting the text again.
void ScanningCanvas::FoundPlane() {
    _planeFound = true;
    _scanning = false;
    StopAllRoutines();
    if (_scanningText) _scanningText->GetSceneObject().SetActive(false);
}

void ScanningCanvas::Disable() {
    GetSceneObject().SetActive(false);
}

Engine::Routine ScanningCanvas::DoScanning() {
    static constexpr std::array<const char*, 3> kTexts = {"Scanning.", "Scanning..", "Scanning..."};
    _scanning = true;
    // Steps through one, two and three dots and wraps: 0, 1, 2, then 0 again.
    for (std::size_t step = 0; _scanning; step = (step + 1) % kTexts.size()) {
        if (_scanningText) _scanningText->SetText(kTexts[step]);
        co_await Engine::WaitForSeconds{StepSeconds};
    }
}

} // namespace Quillmere
