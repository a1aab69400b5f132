#pragma once
// The settings' augmented-reality toggle. It waits for the device's AR check and hides itself on a
// device that cannot do AR (this machine); otherwise it shows and switches the stored mode.

#include <functional>

#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "ui/menus/SettingsBase.h"

namespace Engine {
class Toggle;
}

namespace Quillmere {

class ARManager;
class GameHelperManager;
class UIManager;

class ARModeSettings : public SettingsBase {
public:
    static constexpr const char* TogglePath = "EnableARMode";
    static constexpr const char* ToggleTextPath = "EnableARMode/EnableARText";

    void Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                    GameManager& gameManager, UIManager& uiManager, GameHelperManager& gameHelperManager,
                    ARManager& arManager);

    void EnableARMode(bool enable);
    // A listener on the toggle's change, when the toggle exists; nothing in the game calls these.
    void AddARModeChangeListener(std::function<void(bool)> listener);
    void RemoveARModeChangeListener();
    Engine::Toggle* EnableARModeToggle() const { return _toggle; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Start() override;

private:
    Engine::Routine WaitForAvailability();

    UIManager* _uiManager = nullptr;
    GameHelperManager* _gameHelperManager = nullptr;
    ARManager* _arManager = nullptr;
    Engine::Toggle* _toggle = nullptr;
    Engine::Text* _toggleText = nullptr;
    Engine::Subscription _enable;
    Engine::Subscription _changeListener;
};

} // namespace Quillmere
