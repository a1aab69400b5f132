#pragma once
// The settings' developer section: in a debug build a grid of buttons that move the clock, log out,
// wipe the local files or hand out currencies, experience, ingredients and accessories; otherwise it
// hides itself. A debug build is one built with ROOSTEL_DEBUG_TOOLS or run with ForceDebugBuild set.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/UIButton.h"
#include "ui/menus/SettingsBase.h"

namespace Engine {
class SceneManager;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class ARControllerDesktop;
class DataManager;
class GameTreeManager;
class GlobalSettings;
class IARController;
class MainMenu;
class PlayerManager;
class TimeManager;
class UIManager;
class WorldManager;

class DebugSettings : public SettingsBase {
public:
    static constexpr const char* ButtonGridPath = "ButtonGrid";
    static constexpr float sleepHours = 8.0f;
    static constexpr int maxPlayGap = 7;
    static constexpr int minPlayGap = 1;

    static auto InjectedMethod() { return &DebugSettings::InitialiseDebugItems; }
    void InitialiseDebugItems(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                              GameManager& gameManager, GameTreeManager& gameTreeManager,
                              PlayerManager& playerManager, UIManager& uiManager, TimeManager& timeManager,
                              DataManager& dataManager, UIButton::Factory& buttonFactory, MainMenu& mainMenu,
                              IARController& arController, WorldManager& worldManager,
                              GlobalSettings& globalSettings, Engine::SceneManager& sceneManager);

    static bool IsDebugBuild(const GlobalSettings& globalSettings);

    // Every grid button's tap; logs "Debug Item Clicked: {id}" first.
    void HandleOnUIButtonClicked(const std::string& id);

    // Developer arithmetic with no caller in the game.
    static float DebugCalcBirdScale(const std::string& birdID, float size, float minSize, float maxSize,
                                    float minScale, float maxScale);
    void CalculateTimeSkip();
    const std::vector<std::pair<std::string, std::string>>& IDToName() const { return _idToName; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void BuildButtons();

    GameTreeManager* _gameTreeManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    UIManager* _uiManager = nullptr;
    TimeManager* _timeManager = nullptr;
    DataManager* _dataManager = nullptr;
    UIButton::Factory* _buttonFactory = nullptr;
    MainMenu* _mainMenu = nullptr;
    ARControllerDesktop* _desktopController = nullptr; // only when the bound controller is the desktop one
    WorldManager* _worldManager = nullptr;
    GlobalSettings* _globalSettings = nullptr;
    Engine::SceneManager* _sceneManager = nullptr;
    std::vector<std::pair<std::string, std::string>> _idToName; // in insertion order
    Engine::SceneObject* _grid = nullptr;
    float _hoursPlayedToday = 0.0f;
};

} // namespace Quillmere
