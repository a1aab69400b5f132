// Least form: at its start it opens the second tree slot and the amenity slots for the tutorial steps
// already done, then runs the lock pass; the forced guidance itself comes later, completing it in place.
#pragma once
// Opens parts of the tree as the tutorial goes on.

#include "core/services/IStartable.h"

namespace Quillmere {

class PrioritizedStartManager;
class TreeSlotManager;
class WorldManager;

class TutorialForcedGuidanceManager : public IStartable {
public:
    static constexpr const char* SecondTreeSlotStep = "_U017";
    static constexpr const char* AmenitiesStep = "_U025";

    // Injected: registers for the ordered start last.
    void Initialise(PrioritizedStartManager& startManager, TreeSlotManager& treeSlotManager,
                    WorldManager& worldManager);

    Engine::Routine DoPrioritizedStart() override;

private:
    TreeSlotManager* _treeSlotManager = nullptr;
    WorldManager* _worldManager = nullptr;
};

} // namespace Quillmere
