/*
 * Hides the base's unconditional InstallBindings; with AR mode off the container stays untouched.
 */
#include "core/composition/ARTrackingInstaller.h"

#include "core/composition/ARModeSetting.h"

namespace Quillmere {

void ARTrackingInstaller::InstallBindings(Engine::Container& container) const {
    if (ARModeSetting::IsEnabled()) InstallSlots(container);
}

} // namespace Quillmere
