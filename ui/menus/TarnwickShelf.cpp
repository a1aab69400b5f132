/*
 * Fills the settings' shelf with a button for each listed game, made by the ShelfButton factory.
 * The container is looked up on creation and filled on enabling, which needs the factory and
 * global settings from Initialise.
 */
#include "ui/menus/TarnwickShelf.h"

#include <algorithm>
#include <cctype>

#include "core/startup/GlobalSettings.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void TarnwickShelf::Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                               GameManager& gameManager, ShelfButton::Factory& shelfButtonFactory,
                               GlobalSettings& globalSettings) {
    SettingsBase::Initialise(localisationManager, settingsManager, gameManager);
    InitializeShelf(shelfButtonFactory);
    _globalSettings = &globalSettings;
}

void TarnwickShelf::OnCreated() {
    SettingsBase::OnCreated();
    _container = GetSceneObject().FindChild(ContainerPath);
}

void TarnwickShelf::OnEnabled() {
    if (!_container) {
        Engine::Log::Error("Shelf container is not set correctly - aborting initialization");
        return;
    }
    // Existing children mean the shelf is already built, so reopening adds no duplicates. Without
    // a factory the container stays empty and a later opening can still fill it.
    if (_container->GetChildCount() > 0 || !_factory) return;
    for (std::size_t i = 0; i < GAME_LIST.size(); ++i) {
        std::string lower = GAME_LIST[i];
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The link ends in the lowercased name plus "game": "Ripplet" gives "/rippletgame" after
        // the service URL.
        _factory->Create(GAME_LIST[i], _globalSettings->StoreLinkServiceURL + "/" + lower + "game",
                         _container->GetTransform(), 0.1f * static_cast<float>(i));
    }
}

} // namespace Quillmere
