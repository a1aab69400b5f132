#include "core/composition/GlobalInstaller.h"

#include <stdexcept>

#include "core/content/ContentFileNames.h"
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
    // The bearer token goes with every protected call: never in the clear across a network.
    if (!ContentFileNames::IsAllowedEndPoint(_platform.serverUrl)) {
        throw std::invalid_argument("The ServerURL setting (the platform service's address) must be an "
                                    "https address, or http only to a loopback host such as 127.0.0.1");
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
