#pragma once
// Fills the project-wide container: the platform client's services, the world holder, the data,
// content, localisation, settings, time and start-up managers, the popup and error hosts and the
// loading overlay, in the order below. Objects it builds from templates survive scene loads.
//
// Slots of classes built above the game core are filled by their layers: the world holder's slot
// binds WorldManager with its aliases (IWorldManager, and ICheatedTimeHolder for the game clock);
// the settings manager's slot binds it with IVolumeSettings; the asset manager's and the data-file
// loader's slots bind their ITextAssetSource and IDataBlobSource. Eager slots mark themselves eager.

#include <memory>
#include <string>

#include "core/data/GameConstants.h"
#include "core/startup/BindingSlots.h"
#include "engine/device/IAudioEngine.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/io/IHttpClient.h"
#include "platform/DeviceManager.h"
#include "platform/EncryptionSettings.h"
#include "platform/IGlobalSettings.h"

namespace Quillmere {

class GlobalInstaller {
public:
    enum class Slot {
        ServerURL,           // value, id "ServerURL"
        LocalisationManager, // eager
        RoutineContainer,
        AnalyticsManager,
        GameLoadManager,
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
        PlatformServer, // value: built with the base address and the game key
        IPlatformServer,
        FacebookManager,
        UDataManager,
        EncryptionManager,
        TimeManager,
        BlockerManager,
        PopUpManager,
        GenericPopupFactory,
        ErrorPopupManager, // eager
        BackButtonManager,
        RemoteErrorHandler, // eager
        DataManager,        // eager
        AssetBundleManager,
        AssetManager,
        DeviceManager,
        SplashScreenLoader, // eager, object "BackgroundCanvas"
        ErrorPanelFactory,
        AccessoryTemplates, // value, id "AccessoryTemplates"
    };

    // What this machine gives the game: the build's settings and the device services. The pointers
    // must outlive the project container.
    struct Platform {
        std::string serverUrl = GameConstants::SERVER_URL;
        Tarnwick::EncryptionSettings encryption;
        Tarnwick::IGlobalSettings* globalSettings = nullptr; // the object GlobalSettingsInstaller binds
        Engine::IDeviceIdentity* deviceIdentity = nullptr;
        Engine::IAudioEngine* audioEngine = nullptr;
        Tarnwick::DeviceManager::Services device; // its HTTP client serves the whole game
    };

    // Throws std::invalid_argument when a service of `platform` is missing.
    explicit GlobalInstaller(Platform platform);
    GlobalInstaller(const GlobalInstaller&) = delete; // its binders refer to its own settings
    GlobalInstaller& operator=(const GlobalInstaller&) = delete;

    BindingSlots<Slot>& Slots() { return _slots; }

    // Logs "GlobalInstaller install bindings"; binds the device services, then every filled slot.
    void InstallBindings(Engine::Container& container) const;

private:
    Platform _platform;
    BindingSlots<Slot> _slots;
};

} // namespace Quillmere
