#pragma once
// The tasks button of the HUD's bar: its mark shows while any current task is complete and waits to be
// claimed, re-decided whenever the task manager reports the list (a completion, a claim, the load).

#include "economy/tasks/TaskManager.h"
#include "ui/hud/ExclamationMark.h"

namespace Quillmere {

class PlayerManager;

class TaskMenuButton : public ExclamationMark {
public:
    void Initialise(TaskManager& taskManager, PlayerManager& playerManager);

    void HandleOnTaskComplete(const TaskManager::Tasks& currentTasks);

protected:
    // Subscribes once, and decides from the stored tasks: the load may have been reported before.
    void Start() override;

private:
    TaskManager* _taskManager = nullptr;
    PlayerManager* _playerManager = nullptr;
};

} // namespace Quillmere
