#pragma once
// The base of every section of the settings menu: its subheading and the three collaborators every
// section has. A section fills itself each time the menu opens (enable) and lets go when it closes.

#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Quillmere {

class GameManager;
class LocalisationManager;
class SettingsManager;

class SettingsBase : public Engine::Component {
public:
    static constexpr const char* SubheadingPath = "SubBanner/Subheading";

    // Injected; a section with collaborators of its own declares an Initialise that forwards here.
    void Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                    GameManager& gameManager);

    // Would set the labels from their localisation ids; the template's labels stand.
    virtual void LocaliseText() {}

protected:
    void Awake() override { OnCreated(); }
    void OnEnable() override { OnEnabled(); }
    void OnDisable() override { OnDisabled(); }
    virtual void OnCreated();
    virtual void OnEnabled() = 0;
    virtual void OnDisabled() = 0;

    Engine::Text* _subheading = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    SettingsManager* _settingsManager = nullptr;
    GameManager* _gameManager = nullptr;
};

} // namespace Quillmere
