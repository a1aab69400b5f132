/*
 * Connects a toggle to the AR manager and keeps it locked until that manager reports that its
 * check has finished. Enabling the menu copies the stored mode into the toggle and then listens
 * for changes; disabling it drops that listener. A separate routine begun at start either unlocks
 * the toggle or deactivates the whole object. The managers are used without null checks, so
 * Initialise has to run before these callbacks.
 */
#include "ui/menus/ARModeSettings.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interaction/ar/ARManager.h"
#include "ui/framework/SettingsManager.h"

namespace Quillmere {

void ARModeSettings::Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                                GameManager& gameManager, UIManager& uiManager,
                                GameHelperManager& gameHelperManager, ARManager& arManager) {
    SettingsBase::Initialise(localisationManager, settingsManager, gameManager);
    _uiManager = &uiManager;
    _gameHelperManager = &gameHelperManager;
    _arManager = &arManager;
}

void ARModeSettings::OnCreated() {
    SettingsBase::OnCreated();
    // Either part may be missing; its pointer then stays null and the later steps that use it are
    // skipped.
    if (Engine::SceneObject* toggle = GetSceneObject().FindChild(TogglePath))
        _toggle = toggle->GetComponent<Engine::Toggle>();
    if (Engine::SceneObject* text = GetSceneObject().FindChild(ToggleTextPath))
        _toggleText = text->GetComponent<Engine::Text>();
}

// The device's system-version gate of the phone build has no counterpart on the desktop.
void ARModeSettings::OnEnabled() {
    if (!_toggle) return;
    // Set without notification and before subscribing, so that showing the stored mode does not
    // switch the mode again.
    _toggle->SetIsOnWithoutNotify(_settingsManager->EnableARMode());
    _enable = _toggle->OnValueChanged.SubscribeScoped([this](bool on) { EnableARMode(on); });
}

// Releases this class's own listener. One added through AddARModeChangeListener stays until it is
// removed or replaced.
void ARModeSettings::OnDisabled() {
    _enable.Reset();
}

void ARModeSettings::Start() {
    StartRoutine(WaitForAvailability());
}

Engine::Routine ARModeSettings::WaitForAvailability() {
    if (_toggle) _toggle->SetInteractable(false);
    Engine::Log::Info("Starting ARModeSettings");
    // The text is replaced only when the check is still running at this point; if it has already
    // finished, the label keeps its wording.
    if (!_arManager->ARInitialized() && _toggleText) _toggleText->SetText("TryCount #0=CheckingAvailability");
    // Looks again once a frame and has no time limit, so the toggle stays locked for as long as
    // the manager is not initialised.
    while (!_arManager->ARInitialized())
        co_await Engine::NextFrame{};
    // Asked only after the wait, when the check has a result. On this path the toggle is left
    // locked as well as hidden.
    if (!_arManager->IsDeviceARCapable()) {
        GetSceneObject().SetActive(false);
        co_return;
    }
    if (_toggle) _toggle->SetInteractable(true);
}

void ARModeSettings::EnableARMode(bool enable) {
    _arManager->EnableARMode(enable);
}

// There is one slot: adding a second listener replaces the first. Without a toggle the listener is
// discarded.
void ARModeSettings::AddARModeChangeListener(std::function<void(bool)> listener) {
    if (_toggle) _changeListener = _toggle->OnValueChanged.SubscribeScoped(std::move(listener));
}

void ARModeSettings::RemoveARModeChangeListener() {
    _changeListener.Reset();
}

} // namespace Quillmere
