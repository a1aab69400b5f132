/*
 * Runs the filled slots when AR mode is on at the moment of installing; otherwise the container is
 * left untouched.
 */
#include "core/startup/ARTrackingInstaller.h"

#include "core/startup/ARModeSetting.h"

namespace Quillmere {

void ARTrackingInstaller::InstallBindings(Engine::Container& container) const {
    if (ARModeSetting::IsEnabled()) _slots.InstallAll(container);
}

} // namespace Quillmere
