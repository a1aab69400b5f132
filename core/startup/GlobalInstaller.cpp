/*
 * Turns one set of platform values into container bindings in two stages. The constructor checks
 * the required services and fills slots with binder functions; InstallBindings later binds the
 * device services and has the slots applied to the container. Other layers can fill further slots
 * through Slots() in between, and the installer has to stay alive until its binders have run.
 */
#include "core/startup/GlobalInstaller.h"

#include <stdexcept>

#include "core/data/AuxiliaryData.h"
#include "core/data/DataManager.h"
#include "core/data/WorldInstance.h"
#include "core/services/TimeManager.h"
#include "core/startup/RoutineContainer.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/base/Log.h"
#include "platform/EncryptionManager.h"
#include "platform/PlatformServer.h"
#include "platform/PlatformSettingsManager.h"
#include "shared/bundles/AssetBundleManager.h"

namespace Quillmere {

using GamePlatformServer = Tarnwick::PlatformServer<WorldInstance, QuillmerePublicData>;

GlobalInstaller::GlobalInstaller(Platform platform) : _platform(std::move(platform)) {
    // The member is checked because the parameter has already been moved from. An empty server
    // address or unset encryption settings are not rejected here.
    if (!_platform.globalSettings || !_platform.deviceIdentity || !_platform.audioEngine ||
        !_platform.device.http) {
        throw std::invalid_argument(
            "GlobalInstaller needs the build settings, the device identity, the audio engine "
            "and the HTTP client");
    }
    // Binders that capture p refer to the member itself, so they stay valid after the constructor
    // returns. Capturing the parameter instead would leave them dangling.
    const Platform& p = _platform;
    _slots.Fill(Slot::ServerURL,
                [&p](Engine::Container& c) { c.BindValue<std::string>(p.serverUrl).WithId("ServerURL"); });
    _slots.Fill(Slot::RoutineContainer, [](Engine::Container& c) { c.BindNewObject<RoutineContainer>(); });
    _slots.Fill(Slot::PlatformSettingsManager,
                [](Engine::Container& c) { c.BindSingle<Tarnwick::PlatformSettingsManager>(); });
    _slots.Fill(Slot::PlatformServer, [&p](Engine::Container& c) {
        c.BindInstance(std::make_unique<GamePlatformServer>(p.serverUrl, GameConstants::API_NAME,
                                                            p.device.http, *p.deviceIdentity));
    });
    // An alias leads interface users to the server bound in the slot above, so no second server is
    // built for them.
    _slots.Fill(Slot::IPlatformServer,
                [](Engine::Container& c) { c.BindAlias<Tarnwick::IPlatformServer, GamePlatformServer>(); });
    _slots.Fill(Slot::EncryptionManager, [&p](Engine::Container& c) {
        c.BindInstance(std::make_unique<Tarnwick::EncryptionManager>(p.encryption));
    });
    _slots.Fill(Slot::TimeManager, [](Engine::Container& c) { c.BindSingle<TimeManager>(); });
    _slots.Fill(Slot::DataManager, [](Engine::Container& c) { c.BindSingle<DataManager>().Eager(); });
    _slots.Fill(Slot::AssetBundleManager, [](Engine::Container& c) {
        c.BindSingle<Tarnwick::Extensions::Managers::AssetBundleManager>();
    });
    _slots.Fill(Slot::DeviceManager, [&p](Engine::Container& c) {
        c.BindInstance(std::make_unique<Tarnwick::DeviceManager>(*p.globalSettings, p.serverUrl, p.device));
    });
    _slots.Fill(Slot::SplashScreenLoader, [](Engine::Container& c) {
        c.BindFromTemplate<SplashScreenLoader>("BackgroundCanvas").WithObjectName("BackgroundCanvas").Eager();
    });
}

void GlobalInstaller::InstallBindings(Engine::Container& container) const {
    Engine::Log::Info("GlobalInstaller install bindings");
    // Device services: plain instances, never created by the container, so their place is free.
    container.BindInstance(*_platform.audioEngine);
    container.BindInstance(*_platform.deviceIdentity);
    container.BindInstance(*_platform.device.http);
    // Comes last so that the device services are already bound when the slots' binders run.
    _slots.InstallAll(container);
}

} // namespace Quillmere
