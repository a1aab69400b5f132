/*
 * Stores the shared collaborators and finds the subheading on waking. A section that overrides
 * OnCreated must call this one too, or _subheading stays null, as it does when the template lacks
 * it.
 */
#include "ui/menus/SettingsBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace Quillmere {

void SettingsBase::Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                              GameManager& gameManager) {
    _localisationManager = &localisationManager;
    _settingsManager = &settingsManager;
    _gameManager = &gameManager;
}

void SettingsBase::OnCreated() {
    if (Engine::SceneObject* subheading = GetSceneObject().FindChild(SubheadingPath))
        _subheading = subheading->GetComponent<Engine::Text>();
}

} // namespace Quillmere
