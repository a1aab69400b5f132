/*
 * Copies the main scene's load progress into the bar's fill image, once per frame, in a routine
 * that the loading event starts.
 */
#include "core/login/LoginLoadingBar.h"

#include <algorithm>

#include "core/startup/GameLoadManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Quillmere {

void LoginLoadingBar::Awake() {
    if (auto* fill = GetSceneObject().FindChild("Fill")) _fill = fill->GetComponent<Engine::Image>();
    if (_fill) _fill->SetFillAmount(0.0f);
}

void LoginLoadingBar::Initialize(GameLoadManager& gameLoadManager) {
    _gameLoadManager = &gameLoadManager;
    _loading = gameLoadManager.OnGameSceneLoading.SubscribeScoped([this] { StartRoutine(Progress()); });
}

Engine::Routine LoginLoadingBar::Progress() {
    // The condition is tested before each write, so the bar keeps the last value seen below 1, for
    // example 0.9, when loading completes.
    while (_gameLoadManager->GameSceneLoadProgress() < 1.0f) {
        if (_fill) _fill->SetFillAmount(std::clamp(_gameLoadManager->GameSceneLoadProgress(), 0.0f, 1.0f));
        co_await Engine::NextFrame{};
    }
}

float LoginLoadingBar::FillAmount() const {
    return _fill ? _fill->GetFillAmount() : 0.0f;
}

} // namespace Quillmere
