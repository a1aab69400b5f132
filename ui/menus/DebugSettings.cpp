/*
 * Runs the developer buttons of the settings menu. On enabling, the section hides itself outside a
 * debug build; otherwise it builds its grid the first time and reconnects the existing buttons on
 * later openings, and disabling disconnects them. A tap passes the button's id to
 * HandleOnUIButtonClicked, whose chain of comparisons picks the action. The two calculations at
 * the end stand apart from the buttons.
 */
#include "ui/menus/DebugSettings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/TimeManager.h"
#include "core/startup/GlobalSettings.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/AppFolders.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "interaction/ar/ARControllerDesktop.h"
#include "ui/framework/FaderPanel.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void DebugSettings::InitialiseDebugItems(LocalisationManager& localisationManager,
                                         SettingsManager& settingsManager, GameManager& gameManager,
                                         GameTreeManager& gameTreeManager, PlayerManager& playerManager,
                                         UIManager& uiManager, TimeManager& timeManager,
                                         DataManager& dataManager, UIButton::Factory& buttonFactory,
                                         MainMenu& mainMenu, IARController& arController,
                                         WorldManager& worldManager, GlobalSettings& globalSettings,
                                         Engine::SceneManager& sceneManager) {
    SettingsBase::Initialise(localisationManager, settingsManager, gameManager);
    _gameTreeManager = &gameTreeManager;
    _playerManager = &playerManager;
    _uiManager = &uiManager;
    _timeManager = &timeManager;
    _dataManager = &dataManager;
    _buttonFactory = &buttonFactory;
    _mainMenu = &mainMenu;
    // A pointer dynamic_cast gives null for any other kind of controller instead of throwing, so
    // the member has to be tested before use.
    _desktopController = dynamic_cast<ARControllerDesktop*>(&arController);
    _worldManager = &worldManager;
    _globalSettings = &globalSettings;
    _sceneManager = &sceneManager;
}

// The compile-time switch wins: with it defined the settings object isn't consulted at all, and
// without it the flag is read on every call.
bool DebugSettings::IsDebugBuild(const GlobalSettings& globalSettings) {
#ifdef ROOSTEL_DEBUG_TOOLS
    (void)globalSettings;
    return true;
#else
    return globalSettings.ForceDebugBuild;
#endif
}

void DebugSettings::OnCreated() {
    SettingsBase::OnCreated();
    _grid = GetSceneObject().FindChild(ButtonGridPath);
}

void DebugSettings::OnEnabled() {
    // This test comes before any building or subscribing, so a hidden section has no buttons that
    // react.
    if (!IsDebugBuild(*_globalSettings)) {
        GetSceneObject().SetActive(false);
        return;
    }
    if (!_grid) {
        Engine::Log::Error("ButtonGrid Transform incorrectly set - no debug buttons will be spawned.");
        return;
    }
    // BuildButtons subscribes the buttons it creates, so this path returns before the loop below;
    // running both would handle each tap twice.
    if (_grid->GetChildCount() == 0) {
        BuildButtons();
        return;
    }
    for (UIButton* button : _grid->GetComponentsInChildren<UIButton>(true))
        button->OnUIButtonClicked.Subscribe(Engine::Handle<Engine::HandleTarget>(this),
                                            [this](const std::string& id) { HandleOnUIButtonClicked(id); });
}

// Undoes the subscriptions made in OnEnabled. Without it each reopening would add another handler,
// and one tap on "017" would give the experience several times.
void DebugSettings::OnDisabled() {
    if (!_grid) return;
    // The grid's buttons listen to nobody else.
    for (UIButton* button : _grid->GetComponentsInChildren<UIButton>(true))
        button->RemoveAllListeners();
}

void DebugSettings::BuildButtons() {
    // The id ties a button to its branch in HandleOnUIButtonClicked, so a new entry needs a branch
    // there too; the label is only passed on to the button. A vector of pairs keeps the buttons in
    // this order.
    _idToName = {{"001", "Cheat One Hour"},
                 {"002", "Logout"},
                 {"003", "Reset Game"},
                 {"011", "Give Advertising Currency"},
                 {"012", "Give Packages Currency"},
                 {"015", "Give Hurry Currency"},
                 {"016", "Give Unlock Currency"},
                 {"017", "Give XP"},
                 {"018", "Give Crafting Items"},
                 {"019", "Give Accessories"}};
    for (const auto& [id, label] : _idToName) {
        UIButton* button = _buttonFactory->Create(id, label, nullptr, nullptr, {100, 100});
        button->GetSceneObject().SetName(id); // scripts and tests reach a button by its id
        button->OnUIButtonClicked.Subscribe(
            Engine::Handle<Engine::HandleTarget>(this),
            [this](const std::string& clicked) { HandleOnUIButtonClicked(clicked); });
        button->GetSceneObject().SetParent(_grid, false);
        button->GetSceneObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// An id that matches no branch is logged and otherwise ignored.
void DebugSettings::HandleOnUIButtonClicked(const std::string& id) {
    Engine::Log::Info("Debug Item Clicked: " + id);
    Engine::Scene* scene = GetSceneObject().GetScene();
    const std::string active = scene ? scene->GetName() : std::string();
    if (id == "001") {
        _timeManager->CheatTimeBlock();
    } else if (id == "002") {
        // The scene before this one in the build order: the login scene. The account stays logged in.
        const auto& names = _sceneManager->GetBuildOrder().GetNames();
        const auto index = _sceneManager->GetBuildOrder().GetBuildIndex(active);
        // With the active scene at index 2 this takes the name at index 1. At index 0, or when the
        // active scene isn't in the build order, there is no earlier name and "LoginScene" is
        // used.
        const std::string previous = index && *index > 0 ? names[*index - 1] : std::string("LoginScene");
        // The callback copies the scene manager pointer and the name instead of capturing this
        // object, so it doesn't rely on the menu still existing when it runs.
        FaderPanel::FadePanel(
            1, [scenes = _sceneManager, previous] { scenes->LoadSceneAsync(previous); }, 1.0f, 0.0f);
    } else if (id == "003") {
        const auto folder = Engine::AppFolders::PersistentDataPath();
        const std::pair<const char*, const char*> files[] = {
            {GameConstants::SAVE_FILE_NAME, "Save file deleted"},
            {GameConstants::LOCAL_SAVE_FILE_NAME, "Local save file deleted"},
            {GameConstants::SETTINGS_SAVE_NAME, "Settings save file deleted"}};
        for (const auto& [name, message] : files) {
            std::error_code error;
            // The error_code overload doesn't throw, and it returns false for a file that isn't
            // there. The message is therefore logged only for a real deletion, and one failure
            // doesn't stop the remaining files.
            if (std::filesystem::remove(folder / name, error)) Engine::Log::Info(message);
        }
        // The active scene is loaded again only after all three removals have been tried.
        _sceneManager->LoadSceneAsync(active);
    } else if (id == "011") {
        _playerManager->AddItem("_SC", 1000);
    } else if (id == "012") {
        _playerManager->AddItem("_BC", 1000);
    } else if (id == "013") {
        _gameTreeManager->DestroyCurrentTree();
    } else if (id == "015") {
        _playerManager->AddItem("_HC", 1000);
    } else if (id == "016") {
        _playerManager->AddItem("_NC", 1000);
    } else if (id == "017") {
        _playerManager->AddExperience(1000000);
    } else if (id == "018") {
        for (int k = 0; k < 30; ++k) {
            char itemID[8];
            // Two padded digits give "_C000" to "_C029", so k = 7 becomes "_C007"; five characters
            // and the terminator fit the buffer. Ids without a crafting record are skipped.
            std::snprintf(itemID, sizeof itemID, "_C0%02d", k);
            if (_dataManager->GetCraftingItemDataByID(itemID)) _playerManager->AddItem(itemID, 1000);
        }
    } else if (id == "019") {
        // Taken by reference so the additions reach the player's own list; the search keeps a
        // second tap from adding duplicates.
        auto& unlocked = _worldManager->GetPlayerInstance().UnlockedAccessories;
        for (const AccessoryData& accessory : _dataManager->GetAccessories()) {
            if (std::find(unlocked.begin(), unlocked.end(), accessory.id) == unlocked.end())
                unlocked.push_back(accessory.id);
        }
    }
}

// Interpolates from the middle outwards. For sizes 10 to 30 and scales 0.5 to 1.5 the middle is 20
// at 1.0, so size 25 gives 1.0 + 5/10 * 0.5 = 1.25 and size 10 gives 0.5. Nothing is clamped: size
// 40 gives 2.0. minSize and maxSize must differ, or the division is by zero.
float DebugSettings::DebugCalcBirdScale(const std::string& /*birdID*/, float size, float minSize,
                                        float maxSize, float minScale, float maxScale) {
    const float midSize = (minSize + maxSize) / 2.0f;
    const float midScale = (minScale + maxScale) / 2.0f;
    if (size >= midSize) return midScale + (size - midSize) / (maxSize - midSize) * (maxScale - midScale);
    return midScale - (midSize - size) / (midSize - minSize) * (midScale - minScale);
}

// Only logs and counts; no clock is moved. The limit is 24 - 8 = 16 hours: a total of 15 plus a
// draw of 1 makes 16, not above it, and logs the 1 hour. 14 plus 4 makes 18, so the 8 hours of
// sleep are logged instead of the draw and the total restarts at zero.
void DebugSettings::CalculateTimeSkip() {
    const int drawn = Engine::Random::Range(minPlayGap, maxPlayGap);
    _hoursPlayedToday += static_cast<float>(drawn);
    const std::string slashes(39, '/');
    Engine::Log::Info(slashes);
    if (_hoursPlayedToday > 24.0f - sleepHours) {
        Engine::Log::Info("SKIP " + std::to_string(static_cast<int>(sleepHours)) + " HOURS");
        _hoursPlayedToday = 0.0f;
    } else {
        Engine::Log::Info("SKIP " + std::to_string(drawn) + " HOURS");
    }
    Engine::Log::Info(slashes);
}

} // namespace Quillmere
