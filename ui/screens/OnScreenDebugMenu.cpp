/*
 * Drives an overlay that shows the frame rate and the time since the player's start stamp, and
 * ties two buttons to a clock advance and a tree rebuild. Update measures the rate into _fps, and
 * the ElapsedTime routine begun by Start reads it about once a second to write the text. The
 * managers stored by Initialise must be in place before that routine's first wait ends or a button
 * is tapped.
 */
#include "ui/screens/OnScreenDebugMenu.h"

#include <cstdio>

#include "core/services/TimeManager.h"
#include "core/startup/GlobalSettings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "interaction/ar/ARControllerDesktop.h"
#include "ui/framework/SettingsManager.h"
#include "ui/menus/DebugSettings.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void OnScreenDebugMenu::Initialise(SettingsManager& settingsManager, GameTreeManager& gameTreeManager,
                                   UIManager& /*uiManager*/, TimeManager& timeManager,
                                   WorldManager& worldManager, GlobalSettings& globalSettings,
                                   IARController& arController) {
    _settingsManager = &settingsManager;
    _gameTreeManager = &gameTreeManager;
    _timeManager = &timeManager;
    _worldManager = &worldManager;
    // Null for a controller that is not the desktop one; ReloadTree reads the pointer only as a
    // yes or no.
    _desktopController = dynamic_cast<ARControllerDesktop*>(&arController);
    GetSceneObject().SetActive(DebugSettings::IsDebugBuild(globalSettings));
}

void OnScreenDebugMenu::Awake() {
    if (Engine::SceneObject* text = GetSceneObject().FindChild("ElapsedTime"))
        _elapsedTime = text->GetComponent<Engine::Text>();
    if (Engine::SceneObject* advance = GetSceneObject().FindChild("AdvanceTime"))
        if (auto* button = advance->GetComponent<Engine::Button>())
            _advance = button->OnClick.SubscribeScoped([this] { AdvanceTime(); });
    if (Engine::SceneObject* reload = GetSceneObject().FindChild("ReloadTree"))
        if (auto* button = reload->GetComponent<Engine::Button>())
            _reload = button->OnClick.SubscribeScoped([this] { ReloadTree(); });
}

void OnScreenDebugMenu::Start() {
    // Ends earlier loops first, so a repeated Start leaves one loop writing the text.
    StopAllRoutines();
    StartRoutine(ElapsedTime());
}

void OnScreenDebugMenu::Update() {
    ++_frames;
    _accumulated += Engine::Time::unscaledDeltaTime();
    // With updateRate at 4 the window is 0.25 s. Sixteen frames of 0.016 s add up to 0.256 s,
    // which gives 16 / 0.256 = 62.5, and the 0.006 s left over counts towards the next window.
    if (_accumulated > 1.0f / updateRate) {
        _fps = static_cast<float>(_frames) / _accumulated;
        _frames = 0;
        _accumulated -= 1.0f / updateRate;
    }
}

// Shows whole days and the whole hours left over; minutes are dropped. 100000 s is 1 day with
// 13600 s left, so the text reads Days: 1 and Hours: 3.
std::string OnScreenDebugMenu::ElapsedText(float fps, std::int64_t elapsedSeconds) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", fps);
    return std::string("FPS: ") + rate + "\nTime Elapsed:\nDays: " + std::to_string(elapsedSeconds / 86400) +
           "\nHours: " + std::to_string((elapsedSeconds % 86400) / 3600);
}

Engine::Routine OnScreenDebugMenu::ElapsedTime() {
    co_await Engine::WaitForSeconds{1.0f};
    _origin = _worldManager->GetPlayerInstance().GameStartTimeStamp();
    while (true) {
        if (_elapsedTime)
            _elapsedTime->SetText(ElapsedText(_fps, TimeManager::GetCurrentTimeStamp() - _origin));
        co_await Engine::WaitForSeconds{1.0f};
    }
}

void OnScreenDebugMenu::AdvanceTime() {
    _timeManager->CheatTimeBlock();
}

void OnScreenDebugMenu::ReloadTree() {
    const bool arMode = _settingsManager->EnableARMode();
    if (arMode) _gameTreeManager->DestroyCurrentTree();
    // In AR mode with a controller other than the desktop one, no new tree is launched here.
    if (_desktopController || !arMode) {
        _gameTreeManager->DestroyCurrentTree();
        _gameTreeManager->LaunchStartTree();
    }
}

} // namespace Quillmere
