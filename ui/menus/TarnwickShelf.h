#pragma once
// The settings' shelf of the maker's other games: one icon button each, built the first time the
// section opens with an empty container and kept after that.

#include <array>
#include <string>

#include "ui/menus/SettingsBase.h"
#include "ui/menus/ShelfButton.h"

namespace Engine {
class SceneObject;
}

namespace Quillmere {

class TarnwickShelf : public SettingsBase {
public:
    static constexpr const char* ContainerPath = "ShelfContainer";
    const std::array<std::string, 4> GAME_LIST{"Zephyrine", "Ripplet", "Lumenfall", "Whiskaro"};

    void Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                    GameManager& gameManager, ShelfButton::Factory& shelfButtonFactory,
                    GlobalSettings& globalSettings);
    void InitializeShelf(ShelfButton::Factory& shelfButtonFactory) { _factory = &shelfButtonFactory; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override {}

private:
    ShelfButton::Factory* _factory = nullptr;
    GlobalSettings* _globalSettings = nullptr;
    Engine::SceneObject* _container = nullptr;
};

} // namespace Quillmere
