// Least form: at its start it opens the second tree slot and the amenity slots for the tutorial steps
// already done, runs the lock pass and makes the first filling of the tasks once their step is done;
// the forced guidance itself comes later, completing it in place.
#pragma once
// Opens parts of the tree as the tutorial goes on.

#include "core/services/IStartable.h"

namespace Quillmere {

class PrioritizedStartManager;
class TaskManager;
class TreeSlotManager;
class WorldManager;

class TutorialForcedGuidanceManager : public IStartable {
public:
    static constexpr const char* SecondTreeSlotStep = "_U017";
    static constexpr const char* AmenitiesStep = "_U025";
    static constexpr const char* TasksStep = "_U034";

    // Injected: registers for the ordered start last.
    void Initialise(PrioritizedStartManager& startManager, TreeSlotManager& treeSlotManager,
                    WorldManager& worldManager, TaskManager& taskManager);

    Engine::Routine DoPrioritizedStart() override;

private:
    TreeSlotManager* _treeSlotManager = nullptr;
    WorldManager* _worldManager = nullptr;
    TaskManager* _taskManager = nullptr;
};

} // namespace Quillmere
