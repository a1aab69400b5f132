/*
 * Derives the mark from the task list alone, so every report, whatever its cause, goes through the
 * same handler and repeated reports do no harm.
 */
#include "ui/hud/TaskMenuButton.h"

#include <algorithm>

#include "economy/player/PlayerManager.h"

namespace Quillmere {

void TaskMenuButton::Initialise(TaskManager& taskManager, PlayerManager& playerManager) {
    _taskManager = &taskManager;
    _playerManager = &playerManager;
}

void TaskMenuButton::Start() {
    // Without Initialise there is nothing to follow, and the mark is left untouched.
    if (!_taskManager) return;
    auto handler = [this](const TaskManager::Tasks& tasks) { HandleOnTaskComplete(tasks); };
    for (auto* event :
         {&_taskManager->onTaskComplete, &_taskManager->onTaskClaimed, &_taskManager->onLoadComplete})
        event->Subscribe(Engine::Handle<TaskMenuButton>(this), handler);
    HandleOnTaskComplete(_playerManager->GetCurrentTasks());
}

void TaskMenuButton::HandleOnTaskComplete(const TaskManager::Tasks& currentTasks) {
    // Empty entries in the list are skipped; an empty list hides the mark.
    SetMarkShown(std::ranges::any_of(currentTasks, [](const auto& task) { return task && task->complete; }));
}

} // namespace Quillmere
