/*
 * Holds back showing until the derived minigame is initialised, then restarts the growth from zero
 * scale and rearms the result flag.
 */
#include "world/minigames/MinigameBase.h"

#include <stdexcept>
#include <utility>

#include "engine/ui/RectTransform.h"

namespace Quillmere {

void MinigameBase::ShowOnceInitialized() {
    StartRoutine(WaitUntilInitialized());
}

Engine::Routine MinigameBase::WaitUntilInitialized() {
    while (!_isInitialized)
        co_await Engine::NextFrame{};
    Show(true);
}

void MinigameBase::Show(bool) {
    if (!_isInitialized) throw std::logic_error(NotInitializedMessage);
    EnsureCreated();
    if (Engine::RectTransform* panel = PanelTransform()) panel->SetLocalScale({0.0f, 0.0f, 0.0f});
    // Showing a panel that is already up keeps the flag, so a reported result cannot be reported
    // again.
    if (!Showing()) _finished = false;
    TransitionPanel::Show(true);
}

void MinigameBase::GameFinished(bool hasWon) {
    if (std::exchange(_finished, true)) return;
    if (hasWon)
        OnWin.Raise();
    else
        OnLose.Raise();
}

} // namespace Quillmere
