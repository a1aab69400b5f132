#include "core/composition/GlobalInstaller.h"

#include <stdexcept>

#include "engine/base/Log.h"

namespace Quillmere {

GlobalInstaller::GlobalInstaller(Platform platform)
    : SlotInstaller("Global", SlotTable), _platform(std::move(platform)) {
    if (!_platform.globalSettings || !_platform.deviceIdentity || !_platform.audioEngine ||
        !_platform.device.http || !_platform.socialLogin) {
        throw std::invalid_argument(
            "GlobalInstaller needs the build settings, the device identity, the audio engine, "
            "the HTTP client and the social login");
    }
}

void GlobalInstaller::InstallBindings(Engine::Container& container) const {
    Engine::Log::Info("GlobalInstaller install bindings");
    // Device services: plain instances, never created by the container, so their place is free.
    container.BindInstance(*_platform.audioEngine);
    container.BindInstance(*_platform.deviceIdentity);
    container.BindInstance(*_platform.device.http);
    InstallSlots(container);
}

} // namespace Quillmere
