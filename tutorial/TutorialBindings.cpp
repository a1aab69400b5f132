#include "tutorial/TutorialBindings.h"

#include "core/composition/CompositionRoot.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/tasks/TaskManager.h"
#include "tutorial/TutorialForcedGuidanceManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void TutorialBindings::Fill(CompositionRoot& root) {
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialForcedGuidanceManager, [](Engine::Container& c) {
        return c.BindSingle<TutorialForcedGuidanceManager>();
    });
}

void TutorialBindings::RegisterComponents(Engine::ComponentRegistry&) {}

} // namespace Quillmere
