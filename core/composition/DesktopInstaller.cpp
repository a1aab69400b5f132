/*
 * Turns the AR installer's test round: both ask ARModeSetting, so an unchanged setting lets just
 * one bind.
 */
#include "core/composition/DesktopInstaller.h"

#include "core/composition/ARModeSetting.h"
#include "engine/base/Log.h"

namespace Quillmere {

void DesktopInstaller::InstallBindings(Engine::Container& container) const {
    if (ARModeSetting::IsEnabled()) return;
    Engine::Log::Info("Running Desktop IoC Installer");
    InstallSlots(container);
}

} // namespace Quillmere
