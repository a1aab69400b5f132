/*
 * Supplies three main-scene slots with functions that bind the scene's audio component, a single
 * ordered start and a factory for routine entities; they act on the container that InstallBindings
 * passes in.
 */
#include "core/startup/MainInstaller.h"

#include "core/services/AudioManager.h"
#include "core/startup/PrioritizedStartManager.h"
#include "core/startup/RoutineEntity.h"

namespace Quillmere {

MainInstaller::MainInstaller() {
    _slots.Fill(Slot::AudioManager, [](Engine::Container& c) { c.BindSceneInstance<AudioManager>(); });
    _slots.Fill(Slot::PrioritizedStartManager,
                [](Engine::Container& c) { c.BindSingle<PrioritizedStartManager>(); });
    _slots.Fill(Slot::RoutineEntityFactory, [](Engine::Container& c) {
        c.BindFactory<RoutineEntity::Factory>("RoutineEntity").UnderGroup("RoutineEntities");
    });
}

} // namespace Quillmere
