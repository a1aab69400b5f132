#include "tutorial/TutorialForcedGuidanceManager.h"

#include <algorithm>

#include "core/services/PrioritizedStartManager.h"
#include "economy/tasks/TaskManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void TutorialForcedGuidanceManager::Initialise(PrioritizedStartManager& startManager,
                                               TreeSlotManager& treeSlotManager, WorldManager& worldManager,
                                               TaskManager& taskManager,
                                               RadialMenuManager& radialMenuManager) {
    _treeSlotManager = &treeSlotManager;
    _worldManager = &worldManager;
    _taskManager = &taskManager;
    _radialMenuManager = &radialMenuManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

Engine::Routine TutorialForcedGuidanceManager::DoPrioritizedStart() {
    const auto& done = _worldManager->GetPlayerInstance().CompletedTutorialSteps;
    auto isDone = [&](const char* step) { return std::find(done.begin(), done.end(), step) != done.end(); };
    if (isDone(SecondTreeSlotStep)) _treeSlotManager->SecondTreeSlotUnlocked = true;
    if (isDone(AmenitiesStep)) _treeSlotManager->AmenitiesUnlocked = true;
    _treeSlotManager->SetSlotsLockState();
    if (isDone(HurryingStep)) _radialMenuManager->EntitiesHurryable = true;
    if (isDone(AmenityVisitsStep)) _radialMenuManager->AmenitiesAvailable = true;
    if (isDone(NestCareStep)) {
        _radialMenuManager->VideoWatchingAvailable = true;
        _radialMenuManager->RemoveNestAvailable = true;
    }
    if (isDone(TasksStep)) _taskManager->InitialiseCurrentTasks(true);
    return {};
}

} // namespace Quillmere
