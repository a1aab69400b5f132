/*
 * Says how each core class is made, as binders stored in the installers' slots, and gives the
 * core's scene components their registry names. Fill only stores the binders; they run later, when
 * the project container is installed or a scene loads, in the order of the Slot enums and not of
 * the calls here. Some objects are built by the binder itself from the platform's services, the
 * others are left for the container to make. The sandbox store sits between the two: it is built
 * at installation but looks up the master data, the texts and the main scene's UI only when it is
 * used.
 */
#include "core/composition/CoreBindings.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/composition/CompositionRoot.h"
#include "core/content/AssetManager.h"
#include "core/content/DLCManager.h"
#include "core/content/LocalisationManager.h"
#include "core/content/UDataManager.h"
#include "core/data/DataManager.h"
#include "core/data/GamePlatformTypes.h"
#include "core/data/IDataBlobSource.h"
#include "core/data/ITextAssetSource.h"
#include "core/login/AccountPanel.h"
#include "core/login/AccountSelectionPanel.h"
#include "core/login/LoginLoadingBar.h"
#include "core/login/LoginSceneManager.h"
#include "core/login/LoginScreen.h"
#include "core/login/ModalDialogueGDPR.h"
#include "core/ports/IARController.h"
#include "core/ports/IErrorPanelFactory.h"
#include "core/ports/IGameUI.h"
#include "core/ports/IGuestCooldowns.h"
#include "core/ports/IMainSceneWorld.h"
#include "core/ports/INotificationSettings.h"
#include "core/ports/IWorldRecordHolder.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/BirdAudioShims.h"
#include "core/services/ButtonSound.h"
#include "core/services/DebugBoxCast.h"
#include "core/services/DebugUVs.h"
#include "core/services/ErrorHandlerManager.h"
#include "core/services/HelpshiftManager.h"
#include "core/services/LogHandlerManager.h"
#include "core/services/NotificationsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "core/services/RoutineEntity.h"
#include "core/services/TimeManager.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/GameHelperManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/LocalSaveManager.h"
#include "core/startup/MainSceneContent.h"
#include "core/startup/RemoteErrorHandler.h"
#include "core/startup/SplashScreenLoader.h"
#include "core/startup/StartUpServices.h"
#include "engine/device/AudioSource.h"
#include "engine/device/DesktopSandboxStore.h"
#include "engine/io/AppFolders.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "platform/EncryptionManager.h"
#include "platform/FacebookManager.h"
#include "platform/IAPManager.h"
#include "platform/PlatformSettingsManager.h"
#include "shared/bundles/AssetBundleManager.h"

namespace Quillmere {
namespace {

using Engine::Container;

// The cash-shop packs on sale, as the desktop sandbox store offers them.
std::vector<Engine::DesktopSandboxStore::Offer> SandboxOffers(const DataManager& data) {
    // A pack can add two offers, one at the full price and one at the discount price, each under
    // its own SKU. The offers keep the order of the master data.
    std::vector<Engine::DesktopSandboxStore::Offer> offers;
    auto offer = [&](const std::string& sku, float price) {
        // A pack without one of its SKUs simply lacks that offer: with SKU "a" at 4.5 and an empty
        // DiscountSKU, the result is the single offer "a".
        if (sku.empty()) return;
        char text[32];
        // Two decimals are always written, so 4.5 becomes "$4.50". snprintf cuts a text that would
        // not fit the 32 bytes, its end mark included, instead of writing past them.
        std::snprintf(text, sizeof text, "$%.2f", price);
        offers.push_back({sku, price, "USD", text});
    };
    for (const CashShopItemData& pack : data.GetAllCashShopData()) {
        // An inactive pack loses its discount offer too, since both SKUs are skipped together.
        if (!pack.Active) continue;
        offer(pack.SKU, pack.Price);
        offer(pack.DiscountSKU, pack.DiscountPrice);
    }
    return offers;
}

// The main scene's UI, while the main scene is loaded.
IGameUI* MainSceneUI(Container& project) {
    // The UI is bound in the scene's container, not in the project's, so the way to it is scene,
    // then that scene's container, then the interface. A missing scene or container gives null.
    // The result should not be kept: the scene may be unloaded later, and a new load makes a new
    // container.
    Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene(GameLoadManager::MAIN_SCENE_NAME);
    Engine::Container* container =
        scene ? project.Resolve<Engine::SceneManager>().GetContainer(*scene) : nullptr;
    return container ? container->TryResolve<IGameUI>() : nullptr;
}

// The desktop sandbox store: its products come from the master data when the store initialises, and a
// purchase asks through the generic popup (the pack's title and price), whose accept buys; any other
// close, or no main scene to ask in, declines.
std::unique_ptr<Engine::DesktopSandboxStore> MakeSandboxStore(Container& project) {
    // Both callbacks keep a reference to the project container, which therefore has to outlive the
    // store. They resolve the data, the texts and the UI when called, so building the store during
    // installation does not need those services to be bound or created yet.
    return std::make_unique<Engine::DesktopSandboxStore>(
        [&project] { return SandboxOffers(project.Resolve<DataManager>()); },
        Engine::AppFolders::PersistentDataPath() / "SandboxPurchases.json",
        [&project](const Engine::StoreProduct& product, std::function<void(bool)> answer) {
            IGameUI* ui = MainSceneUI(project);
            if (!ui) {
                // The answer is given before this function returns, so the store must be ready to
                // hear it during its own request. There is no popup to close, hence the empty
                // Close.
                answer(false);
                return Engine::DesktopSandboxStore::Close{};
            }
            // A product that has no pack in the master data can still be asked about; its bare id
            // then stands in for the title.
            const CashShopItemData* pack = project.Resolve<DataManager>().GetCashShopDataBySKU(product.id);
            const std::string title =
                pack ? project.Resolve<LocalisationManager>().GetStringByID(pack->Title) : product.id;
            // Each button callback holds its own copy of `answer`, because the popup outlasts this
            // call. Only the first one buys; the other two both decline. The returned value is
            // handed to the store as its means of closing the popup.
            return ui->ShowGenericPopup(
                title, product.localizedPriceString + "\nSandbox: no money moves", [answer] { answer(true); },
                [answer] { answer(false); }, [answer] { answer(false); });
        });
}

// The binders keep the platform by reference and read it when they run, long after this function
// has returned, so the installer must stay where it is until then. The order of the Fill calls has
// no effect; to change the order of creation, change the Slot enum and its table together.
void FillGlobal(GlobalInstaller& installer) {
    using Slot = GlobalInstaller::Slot;
    auto& slots = installer.Slots();
    const GlobalInstaller::Platform& p = installer.GetPlatform();
    // The id tells this string apart from any other string bound in the container, so whoever
    // wants the address has to ask for it by "ServerURL".
    slots.Fill(Slot::ServerURL,
               [&p](Container& c) { return c.BindValue<std::string>(p.serverUrl).WithId("ServerURL"); });
    slots.Fill(Slot::LocalisationManager, [](Container& c) { return c.BindSingle<LocalisationManager>(); });
    // The alias is made in the same binder, but the options of the object's own binding are
    // returned. BindingSlots applies Eager to whatever comes back, so returning the alias's
    // options would mark the wrong binding.
    slots.Fill(Slot::RoutineContainer, [](Container& c) {
        auto binding = c.BindNewObject<RoutineContainer>();
        c.BindAlias<Engine::RoutineHost, RoutineContainer>(); // for plain services that run routines
        return binding;
    });
    slots.Fill(Slot::AnalyticsManager, [](Container& c) { return c.BindSingle<AnalyticsManager>(); });
    // Created first of the start-up's cycle, so that the services it registers the save upgrade with
    // are injected by then (resolved from the popup host, they would not be yet).
    slots.Fill(Slot::GameLoadManager, [](Container& c) { return c.BindSingle<GameLoadManager>(); });
    // One object stands behind all four interfaces, so the login, persistence, download and error
    // code share its state. Code that needs only one role can ask for that interface and does not
    // depend on the whole class.
    slots.Fill(Slot::StartUpServices, [](Container& c) {
        auto binding = c.BindSingle<StartUpServices>();
        c.BindAlias<ILoginFlow, StartUpServices>();
        c.BindAlias<IWorldPersistence, StartUpServices>();
        c.BindAlias<IContentDownload, StartUpServices>();
        c.BindAlias<IRemoteErrorActions, StartUpServices>();
        return binding;
    });
    slots.Fill(Slot::LoginManager, [](Container& c) { return c.BindSingle<GameLoginManager>(); });
    slots.Fill(Slot::PlayerAccountManager,
               [](Container& c) { return c.BindSingle<GamePlayerAccountManager>(); });
    slots.Fill(Slot::DLCManager, [](Container& c) { return c.BindSingle<DLCManager>(); });
    slots.Fill(Slot::PersistenceManager, [](Container& c) { return c.BindSingle<GamePersistenceManager>(); });
    slots.Fill(Slot::PlatformSettingsManager,
               [](Container& c) { return c.BindSingle<Tarnwick::PlatformSettingsManager>(); });
    // Here the alias is a slot of its own, so its options are what is returned and the table
    // decides its eagerness apart from the class's. It leads to the account manager bound by the
    // PlayerAccountManager slot, which must be filled as well.
    slots.Fill(Slot::IPlayerAccountManager, [](Container& c) {
        return c.BindAlias<Tarnwick::IPlayerAccountManager, GamePlayerAccountManager>();
    });
    slots.Fill(Slot::SaveLoopManager, [](Container& c) { return c.BindSingle<GameSaveLoopManager>(); });
    // make_unique runs inside the binder, so the server client exists as soon as the project is
    // installed, before the container starts. Its arguments come from the platform and not from
    // the container. deviceIdentity is dereferenced here and must not be null by then.
    slots.Fill(Slot::PlatformServer, [&p](Container& c) {
        auto binding = c.BindInstance(std::make_unique<GamePlatformServer>(
            p.serverUrl, GameConstants::API_NAME, p.device.http, *p.deviceIdentity));
        c.BindAlias<Tarnwick::PlatformServerBase, GamePlatformServer>(); // for the core's own services
        return binding;
    });
    slots.Fill(Slot::IPlatformServer,
               [](Container& c) { return c.BindAlias<Tarnwick::IPlatformServer, GamePlatformServer>(); });
    // Built at installation like the platform server, so socialLogin must be set before
    // InstallProject runs.
    slots.Fill(Slot::FacebookManager, [&p](Container& c) {
        return c.BindInstance(std::make_unique<Tarnwick::FacebookManager>(*p.socialLogin));
    });
    // The second name lets code that only reads data blobs depend on IDataBlobSource and still
    // reach this same manager.
    slots.Fill(Slot::UDataManager, [](Container& c) {
        auto binding = c.BindSingle<UDataManager>();
        c.BindAlias<IDataBlobSource, UDataManager>();
        return binding;
    });
    slots.Fill(Slot::EncryptionManager, [&p](Container& c) {
        return c.BindInstance(std::make_unique<Tarnwick::EncryptionManager>(p.encryption));
    });
    slots.Fill(Slot::TimeManager, [](Container& c) { return c.BindSingle<TimeManager>(); });
    slots.Fill(Slot::ErrorPopupManager, [](Container& c) {
        return c.BindFromTemplate<ErrorPopupManager>("ErrorPopupManager").WithObjectName("ErrorPopupManager");
    });
    slots.Fill(Slot::RemoteErrorHandler, [](Container& c) { return c.BindSingle<RemoteErrorHandler>(); });
    slots.Fill(Slot::DataManager, [](Container& c) { return c.BindSingle<DataManager>(); });
    slots.Fill(Slot::AssetBundleManager, [](Container& c) {
        return c.BindSingle<Tarnwick::Extensions::Managers::AssetBundleManager>();
    });
    slots.Fill(Slot::AssetManager, [](Container& c) {
        auto binding = c.BindSingle<AssetManager>();
        c.BindAlias<ITextAssetSource, AssetManager>();
        return binding;
    });
    // Gets the same server address as the platform client and the "ServerURL" value, all from
    // p.serverUrl. globalSettings is dereferenced at installation and must not be null.
    slots.Fill(Slot::DeviceManager, [&p](Container& c) {
        return c.BindInstance(
            std::make_unique<Tarnwick::DeviceManager>(*p.globalSettings, p.serverUrl, p.device));
    });
    slots.Fill(Slot::SplashScreenLoader, [](Container& c) {
        return c.BindFromTemplate<SplashScreenLoader>("BackgroundCanvas").WithObjectName("BackgroundCanvas");
    });
    // `c` is the project container itself, which the store's callbacks go on using after
    // installation. Game code can ask for IStorePurchasing and need not know that the sandbox
    // store is behind it.
    slots.Fill(Slot::StorePurchasing, [](Container& c) {
        auto binding = c.BindInstance(MakeSandboxStore(c));
        c.BindAlias<Engine::IStorePurchasing, Engine::DesktopSandboxStore>();
        return binding;
    });
}

// These binders run again at every load of the login scene, each time against the container they
// are given, so they must not keep anything from an earlier load. None of them captures a thing.
void FillLoginScene(LoginSceneInstaller& installer) {
    using Slot = LoginSceneInstaller::Slot;
    auto& slots = installer.Slots();
    slots.Fill(Slot::AccountPanelFactory, [](Container& c) {
        return c.BindFactory<AccountPanel::Factory>("AccountPanel").WithObjectName("AccountPanel");
    });
    slots.Fill(Slot::AccountSelectionPanel,
               [](Container& c) { return c.BindSceneInstance<AccountSelectionPanel>(); });
    slots.Fill(Slot::LoginLoadingBar, [](Container& c) { return c.BindSceneInstance<LoginLoadingBar>(); });
    // PrioritizedStartManager and AudioManager have slots in both the login and the main scene,
    // not in the project container, so neither scene depends on the other's object.
    slots.Fill(Slot::PrioritizedStartManager,
               [](Container& c) { return c.BindSingle<PrioritizedStartManager>(); });
    slots.Fill(Slot::AudioManager, [](Container& c) { return c.BindSceneInstance<AudioManager>(); });
}

// Fills just the slots whose classes the core knows. The rest of the installer's slots are left to
// other layers and are listed by UnfilledSlots until someone fills them.
void FillMain(MainInstaller& installer) {
    using Slot = MainInstaller::Slot;
    auto& slots = installer.Slots();
    slots.Fill(Slot::GameManager, [](Container& c) { return c.BindSceneInstance<GameManager>(); });
    // The content and save-loop interfaces lead to one object, so both see the same main scene
    // state. It is bound per scene, so project-wide services cannot count on it while the main
    // scene is not loaded.
    slots.Fill(Slot::MainSceneContent, [](Container& c) {
        auto binding = c.BindSingle<MainSceneContent>();
        c.BindAlias<IMainSceneContent, MainSceneContent>();
        c.BindAlias<ISaveLoop, MainSceneContent>();
        return binding;
    });
    slots.Fill(Slot::AudioManager, [](Container& c) { return c.BindSceneInstance<AudioManager>(); });
    slots.Fill(Slot::GameHelperManager,
               [](Container& c) { return c.BindSceneInstance<GameHelperManager>(); });
    slots.Fill(Slot::ErrorHandlerManager,
               [](Container& c) { return c.BindSceneInstance<ErrorHandlerManager>(); });
    slots.Fill(Slot::HelpshiftManager, [](Container& c) { return c.BindSceneInstance<HelpshiftManager>(); });
    slots.Fill(Slot::IAPManager, [](Container& c) { return c.BindNewObject<Tarnwick::IAPManager>(); });
    slots.Fill(Slot::LocalSaveManager, [](Container& c) { return c.BindSingle<LocalSaveManager>(); });
    slots.Fill(Slot::NotificationsManager, [](Container& c) { return c.BindSingle<NotificationsManager>(); });
    slots.Fill(Slot::PrioritizedStartManager,
               [](Container& c) { return c.BindSingle<PrioritizedStartManager>(); });
    slots.Fill(Slot::LogHandlerManager, [](Container& c) { return c.BindSingle<LogHandlerManager>(); });
    // Binds the factory and not an entity: entities are made on demand, and the group name keeps
    // them together.
    slots.Fill(Slot::RoutineEntityFactory, [](Container& c) {
        return c.BindFactory<RoutineEntity::Factory>("RoutineEntity").UnderGroup("RoutineEntities");
    });
}

} // namespace

// Must run once per root: a second call throws std::invalid_argument at the first slot, ServerURL,
// because that is already filled. The three calls are independent and may change places. The AR,
// desktop and experimental installers get nothing from the core.
void CoreBindings::Fill(CompositionRoot& root) {
    FillGlobal(root.Global());
    FillLoginScene(root.LoginScene());
    FillMain(root.Main());
}

// Registering is separate from binding. Some classes here also have a slot above, while others,
// such as ButtonSound and DebugUVs, are known by their registry name alone. A new scene component
// of the core needs its line here even when nothing resolves it from a container.
void CoreBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AccountPanel>("AccountPanel");
    registry.Register<AccountSelectionPanel>("AccountSelectionPanel");
    registry.Register<AudioManager>("AudioManager");
    // The engine's audio source is registered here: audio agents are its only readers.
    registry.Register<Engine::AudioSource>("AudioSource")
        .Property("Clip", &Engine::AudioSource::Clip)
        .Property("Volume", &Engine::AudioSource::Volume);
    registry.Register<BirdAudioShims>("BirdAudioShims");
    registry.Register<ButtonSound>("ButtonSound");
    // Each property pairs a name with a member pointer. The compiler checks the member but not the
    // text, so renaming a field leaves its registered name as it was.
    registry.Register<DebugBoxCast>("DebugBoxCast")
        .Property("CameraCastSize", &DebugBoxCast::CameraCastSize)
        .Property("CameraCastMaxDistance", &DebugBoxCast::CameraCastMaxDistance)
        .Property("CameraCastMinDistance", &DebugBoxCast::CameraCastMinDistance)
        .Property("Colour", &DebugBoxCast::Colour);
    registry.Register<DebugUVs>("DebugUVs");
    registry.Register<ErrorHandlerManager>("ErrorHandlerManager");
    registry.Register<ErrorPopupManager>("ErrorPopupManager");
    registry.Register<GameHelperManager>("GameHelperManager");
    registry.Register<GameManager>("GameManager");
    registry.Register<HelpshiftManager>("HelpshiftManager");
    registry.Register<LoginLoadingBar>("LoginLoadingBar");
    registry.Register<LoginSceneManager>("LoginSceneManager");
    registry.Register<LoginScreen>("LoginScreen");
    registry.Register<ModalDialogueGDPR>("ModalDialogueGDPR");
    registry.Register<RoutineContainer>("RoutineContainer");
    registry.Register<RoutineEntity>("RoutineEntity");
    // These property names begin in lower case, unlike the ones above, and follow the fields' own
    // spelling.
    registry.Register<SplashScreenLoader>("SplashScreenLoader")
        .Property("scrollDirection", &SplashScreenLoader::scrollDirection)
        .Property("scrollSpeed", &SplashScreenLoader::scrollSpeed);
}

} // namespace Quillmere
