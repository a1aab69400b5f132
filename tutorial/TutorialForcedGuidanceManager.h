// Least form: at its start it opens the second tree slot, the amenity slots and the four radial-menu
// gates for the tutorial steps already done, runs the lock pass and makes the first filling of the
// tasks once their step is done; the forced guidance itself comes later, completing it in place.
#pragma once
// Opens parts of the tree as the tutorial goes on.

#include "core/services/IStartable.h"

namespace Quillmere {

class PrioritizedStartManager;
class RadialMenuManager;
class TaskManager;
class TreeSlotManager;
class WorldManager;

class TutorialForcedGuidanceManager : public IStartable {
public:
    static constexpr const char* SecondTreeSlotStep = "_U017";
    static constexpr const char* AmenitiesStep = "_U025";
    static constexpr const char* TasksStep = "_U034";
    static constexpr const char* HurryingStep = "_U029";
    static constexpr const char* AmenityVisitsStep = "_U026";
    static constexpr const char* NestCareStep = "_U024"; // watching a video for a nest, removing one

    // Injected: registers for the ordered start last.
    void Initialise(PrioritizedStartManager& startManager, TreeSlotManager& treeSlotManager,
                    WorldManager& worldManager, TaskManager& taskManager,
                    RadialMenuManager& radialMenuManager);

    Engine::Routine DoPrioritizedStart() override;

private:
    TreeSlotManager* _treeSlotManager = nullptr;
    WorldManager* _worldManager = nullptr;
    TaskManager* _taskManager = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
};

} // namespace Quillmere
