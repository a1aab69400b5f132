/*
 * Supplies the bindings of two login-scene slots as functions, which bind nothing until
 * InstallBindings gives them a container to work on.
 */
#include "core/startup/LoginSceneInstaller.h"

#include "core/services/AudioManager.h"
#include "core/startup/PrioritizedStartManager.h"

namespace Quillmere {

LoginSceneInstaller::LoginSceneInstaller() {
    _slots.Fill(Slot::PrioritizedStartManager,
                [](Engine::Container& c) { c.BindSingle<PrioritizedStartManager>(); });
    _slots.Fill(Slot::AudioManager, [](Engine::Container& c) { c.BindSceneInstance<AudioManager>(); });
}

} // namespace Quillmere
