#include "tutorial/TutorialBindings.h"

#include "core/composition/CompositionRoot.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/tasks/TaskManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "tutorial/TutorialBanner.h"
#include "tutorial/TutorialForcedGuidanceManager.h"
#include "tutorial/TutorialInstructionManager.h"
#include "tutorial/TutorialManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void TutorialBindings::Fill(CompositionRoot& root) {
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialForcedGuidanceManager, [](Engine::Container& c) {
        return c.BindSingle<TutorialForcedGuidanceManager>();
    });
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialBanner,
                             [](Engine::Container& c) { return c.BindSceneInstance<TutorialBanner>(); });
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialManager,
                             [](Engine::Container& c) { return c.BindSingle<TutorialManager>(); });
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialInstructionManager,
                             [](Engine::Container& c) { return c.BindSingle<TutorialInstructionManager>(); });
}

void TutorialBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<TutorialBanner>("TutorialBanner");
}

} // namespace Quillmere
