/*
 * Drives one minigame through Idle, Loading, Showing and Unloading, each step started by a
 * callback from the one before. The panel's events lead to the result, the result hides the panel,
 * and the panel's hidden event unloads the scene. The state gates both new requests and results,
 * and it returns to Idle only when a load fails or an unload completes.
 */
#include "world/minigames/MinigameManager.h"

#include "core/services/PrioritizedStartManager.h"
#include "core/services/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "world/minigames/MinigameBase.h"

namespace Quillmere {

void MinigameManager::Initialize(PrioritizedStartManager& startManager, Engine::SceneManager& sceneManager) {
    _sceneManager = &sceneManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::MinigameManager);
}

bool MinigameManager::Show(MinigameType type, std::function<void()> onWin) {
    if (_state != State::Idle) {
        Engine::Log::Warning("Minigame " + MinigameSceneName(type) +
                             " not opened: " + MinigameSceneName(_currentMinigameType) + " is still open");
        return false;
    }
    _onWin = std::move(onWin);
    _currentMinigameType = type;
    _resultReported = false;
    _state = State::Loading;
    _minigameSceneLoading =
        _sceneManager->LoadSceneAsync(MinigameSceneName(type), Engine::SceneManager::LoadSceneMode::Additive);
    _loaded = _minigameSceneLoading->OnCompleted.SubscribeScoped([this] { HandleOnSceneLoaded(); });
    return true;
}

void MinigameManager::HandleOnSceneLoaded() {
    Engine::Scene* scene = _minigameSceneLoading->GetScene();
    // The operation is released only after its scene has been read from it.
    _minigameSceneLoading.reset();
    if (!scene) { // the scene manager has logged why
        _state = State::Idle;
        // Dropping the callback frees whatever it captured; it does not run for a failed load.
        _onWin = nullptr;
        return;
    }
    MinigameBase* minigame = scene->FindComponent<MinigameBase>(true);
    if (!minigame) {
        Engine::Log::Error("Scene \"" + scene->GetName() + "\" holds no minigame panel; it is unloaded");
        UnloadScene();
        return;
    }
    _currentMinigame = Engine::Handle<MinigameBase>(minigame);
    // Subscriptions and state come before the showing starts, because ReportResult refuses
    // anything outside Showing.
    _won = minigame->OnWin.SubscribeScoped([this] { HandleOnMinigameWon(); });
    _lost = minigame->OnLose.SubscribeScoped([this] { HandleOnMinigameLost(); });
    _hidden = minigame->OnHidden().SubscribeScoped([this] { HandleOnMinigameHidden(); });
    _state = State::Showing;
    minigame->ShowOnceInitialized();
}

void MinigameManager::Hide() {
    // While the scene is still loading there is no current panel, so the call does nothing.
    if (MinigameBase* minigame = _currentMinigame.Get()) minigame->Hide();
}

bool MinigameManager::ReportResult(bool won) {
    if (_state != State::Showing || _resultReported) return false;
    // Set before listeners run, so a second result raised from inside one is refused.
    _resultReported = true;
    _lastMinigameTime = TimeManager::GetCurrentTimeStamp();
    OnMinigameResult.Raise(_currentMinigameType, won);
    return true;
}

void MinigameManager::HandleOnMinigameWon() {
    if (!ReportResult(true)) return;
    // The state is still Showing here, so a callback that calls Show for another minigame is
    // refused.
    if (_onWin) _onWin();
    Hide();
}

void MinigameManager::HandleOnMinigameLost() {
    if (!ReportResult(false)) return;
    Hide();
}

void MinigameManager::HandleOnMinigameHidden() {
    // Once these are released, a repeated hidden event cannot start a second unload.
    _won.Reset();
    _lost.Reset();
    _hidden.Reset();
    UnloadScene();
}

void MinigameManager::UnloadScene() {
    _state = State::Unloading;
    // The callback holds only a weak pointer: if the manager is destroyed before the unload ends,
    // the lock fails and no member is touched.
    _sceneManager->UnloadSceneAsync(MinigameSceneName(_currentMinigameType),
                                    [self = std::weak_ptr<MinigameManager*>(_self)] {
                                        if (auto alive = self.lock()) {
                                            MinigameManager& manager = **alive;
                                            manager._state = State::Idle;
                                            manager._currentMinigame = {};
                                            manager._onWin = nullptr;
                                        }
                                    });
}

std::int64_t MinigameManager::SpentCooldown() const {
    // No result yet counts as a full cooldown spent. A result 50 seconds ago leaves 120 - 50 = 70
    // remaining.
    if (_lastMinigameTime <= 0) return Cooldown;
    return TimeManager::SecondsSince(_lastMinigameTime);
}

} // namespace Quillmere
