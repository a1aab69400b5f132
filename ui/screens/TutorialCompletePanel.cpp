/*
 * Waits for two events in order, the required tutorial step completing and then the task menu
 * closing. The first handler only sets a flag; the second queues the popup if the flag is set, and
 * otherwise leaves both listeners in place for a later closing.
 */
#include "ui/screens/TutorialCompletePanel.h"

#include <algorithm>

#include "tutorial/TutorialManager.h"
#include "ui/menus/TaskMenu.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void TutorialCompletePanel::Initialise(UIManager& uiManager, TutorialManager& tutorialManager,
                                       TaskMenu& taskMenu, WorldManager& worldManager,
                                       BlockerManager& blockerManager) {
    _uiManager = &uiManager;
    _blockers = &blockerManager;
    const auto& completed = worldManager.GetPlayerInstance().CompletedTutorialSteps;
    // A player who already has the step gets no subscriptions and _armed stays false, so no menu
    // closing can queue the popup.
    if (std::find(completed.begin(), completed.end(), RequiredTutorialID) != completed.end()) return;
    _tutorialComplete = tutorialManager.OnTutorialComplete.SubscribeScoped(
        [this](const TutorialData& tutorial) { HandleOnTutorialComplete(tutorial); });
    _taskMenuClosing =
        taskMenu.OnClosing().SubscribeScoped([this](MenuBase& menu) { HandleOnTaskMenuClosing(menu); });
    _armed = true;
}

void TutorialCompletePanel::HandleOnTutorialComplete(const TutorialData& tutorial) {
    if (tutorial.id == RequiredTutorialID) _requiredTutorialComplete = true;
}

void TutorialCompletePanel::HandleOnTaskMenuClosing(MenuBase& /*menu*/) {
    if (!_requiredTutorialComplete) return;
    AddPopUp();
    // Both subscriptions go after the first queueing, so later closings of the menu add no second
    // popup.
    UnsubscribeAllListeners();
}

void TutorialCompletePanel::UnsubscribeAllListeners() {
    _tutorialComplete.Reset();
    _taskMenuClosing.Reset();
    _armed = false;
}

} // namespace Quillmere
