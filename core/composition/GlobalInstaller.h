#pragma once
// Fills the project-wide container: the platform client's services, the world holder, the data,
// content, localisation, settings, time and start-up managers, the popup and error hosts and the
// loading overlay, in the order below. Objects it builds from templates survive scene loads.
// CoreBindings fills the game core's slots; the game's bindings fill the rest (the world holder with
// its aliases IWorldManager, IWorldRecordHolder and ICheatedTimeHolder; the settings manager with
// IVolumeSettings and INotificationSettings; the modal blocker, the popup queue and the generic
// popup's factory; the back-button stack; the error panel's factory with IErrorPanelFactory; the
// full-screen fader with IScreenFader).

#include <memory>
#include <string>

#include "core/composition/BindingSlots.h"
#include "core/data/GameConstants.h"
#include "engine/device/IAudioEngine.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/device/ISocialLogin.h"
#include "engine/io/IHttpClient.h"
#include "platform/DeviceManager.h"
#include "platform/EncryptionSettings.h"
#include "platform/IGlobalSettings.h"

namespace Quillmere {

enum class GlobalSlot {
    ServerURL,
    LocalisationManager,
    RoutineContainer,
    AnalyticsManager,
    GameLoadManager,
    StartUpServices,
    LoginManager,
    PlayerAccountManager,
    DLCManager,
    PersistenceManager,
    PlatformSettingsManager,
    SettingsManager,
    AccessoriesManager,
    WorldManager,
    IWorldManager,
    IPlayerAccountManager,
    SaveLoopManager,
    PlatformServer,
    IPlatformServer,
    FacebookManager,
    UDataManager,
    EncryptionManager,
    TimeManager,
    BlockerManager,
    PopUpManager,
    GenericPopupFactory,
    ErrorPopupManager,
    BackButtonManager,
    RemoteErrorHandler,
    DataManager,
    AssetBundleManager,
    AssetManager,
    DeviceManager,
    SplashScreenLoader,
    ErrorPanelFactory,
    AccessoryTemplates,
    StorePurchasing,
    ScreenFader,
};

class GlobalInstaller : public SlotInstaller<GlobalSlot> {
public:
    // The slots' names and eagerness, in the order of Slot.
    static constexpr SlotInfo SlotTable[] = {
        {"ServerURL"}, // value, id "ServerURL"
        {"LocalisationManager", Eager},
        {"RoutineContainer"},
        {"AnalyticsManager"},
        {"GameLoadManager", Eager},
        {"StartUpServices"},
        {"LoginManager"},
        {"PlayerAccountManager"},
        {"DLCManager"},
        {"PersistenceManager"},
        {"PlatformSettingsManager"},
        {"SettingsManager"},
        {"AccessoriesManager"},
        {"WorldManager"},
        {"IWorldManager"},
        {"IPlayerAccountManager"},
        {"SaveLoopManager"},
        {"PlatformServer"}, // value: built with the base address and the game key
        {"IPlatformServer"},
        {"FacebookManager"},
        {"UDataManager"},
        {"EncryptionManager"},
        {"TimeManager"},
        {"BlockerManager"},
        {"PopUpManager"},
        {"GenericPopupFactory"},
        {"ErrorPopupManager", Eager},
        {"BackButtonManager"},
        {"RemoteErrorHandler", Eager},
        {"DataManager", Eager},
        {"AssetBundleManager"},
        {"AssetManager"},
        {"DeviceManager"},
        {"SplashScreenLoader", Eager}, // object "BackgroundCanvas"
        {"ErrorPanelFactory"},
        {"AccessoryTemplates"}, // value, id "AccessoryTemplates"
        {"StorePurchasing"},    // the store's purchasing service, as IStorePurchasing too
        {"ScreenFader"},        // the full-screen fader, as IScreenFader
    };
    static_assert(std::size(SlotTable) == static_cast<std::size_t>(Slot::ScreenFader) + 1,
                  "one entry per slot");

    // What this machine gives the game: the build's settings and the device services. The pointers
    // must outlive the project container.
    struct Platform {
        std::string serverUrl = GameConstants::SERVER_URL;
        Tarnwick::EncryptionSettings encryption;
        Tarnwick::IGlobalSettings* globalSettings = nullptr; // the object GlobalSettingsInstaller binds
        Engine::IDeviceIdentity* deviceIdentity = nullptr;
        Engine::IAudioEngine* audioEngine = nullptr;
        Tarnwick::DeviceManager::Services device; // its HTTP client serves the whole game
        Engine::ISocialLogin* socialLogin = nullptr;
    };

    // Throws std::invalid_argument when a service of `platform` is missing, or when its server address
    // is neither https nor http to a loopback host.
    explicit GlobalInstaller(Platform platform);
    GlobalInstaller(const GlobalInstaller&) = delete; // its binders refer to its own settings
    GlobalInstaller& operator=(const GlobalInstaller&) = delete;

    // The services the slots' binders build on; they live as long as the installer.
    const Platform& GetPlatform() const { return _platform; }

    // Logs "GlobalInstaller install bindings"; binds the device services, then every filled slot.
    void InstallBindings(Engine::Container& container) const;

private:
    Platform _platform;
};

} // namespace Quillmere
