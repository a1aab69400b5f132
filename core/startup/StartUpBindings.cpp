/*
 * Tells the global, login-scene and main installers how the start-up's classes are bound, and
 * gives the component registry the names of its scene components. Fill hands each slot a function
 * that makes its bindings in whatever container it receives. A class used through several
 * interfaces is bound once, and aliases lead the interfaces to that binding. RegisterComponents
 * works on the registry alone and shares no state with Fill.
 */
#include "core/startup/StartUpBindings.h"

#include "core/content/AssetManager.h"
#include "core/content/DLCManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/ErrorHandlerManager.h"
#include "core/services/HelpshiftManager.h"
#include "core/services/IGuestCooldowns.h"
#include "core/services/INotificationSettings.h"
#include "core/services/IWorldRecordHolder.h"
#include "core/services/LogHandlerManager.h"
#include "core/services/NotificationsManager.h"
#include "core/startup/AccountPanel.h"
#include "core/startup/AccountSelectionPanel.h"
#include "core/startup/CompositionRoot.h"
#include "core/startup/ErrorPanel.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/GameHelperManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/GlobalSettings.h"
#include "core/startup/IARController.h"
#include "core/startup/IErrorPanelFactory.h"
#include "core/startup/IGameUI.h"
#include "core/startup/IMainSceneWorld.h"
#include "core/startup/LocalSaveManager.h"
#include "core/startup/LoginLoadingBar.h"
#include "core/startup/LoginSceneManager.h"
#include "core/startup/MainSceneContent.h"
#include "core/startup/ModalDialogueGDPR.h"
#include "core/startup/PrioritizedStartManager.h"
#include "core/startup/RemoteErrorHandler.h"
#include "core/startup/RoutineContainer.h"
#include "core/startup/SplashScreenLoader.h"
#include "core/startup/StartUpServices.h"
#include "engine/scene/ComponentRegistry.h"
#include "shared/bundles/AssetBundleManager.h"

namespace Quillmere {

void StartUpBindings::Fill(CompositionRoot& root) {
    using Global = GlobalInstaller::Slot;
    // Held by reference, like the two slot sets below, so that the functions land in the
    // installer's own slots; filling a copy would leave the installer unchanged. The functions
    // capture nothing, so they stay valid after Fill has returned.
    auto& global = root.Global().Slots();
    global.Fill(Global::AnalyticsManager, [](Engine::Container& c) { c.BindSingle<AnalyticsManager>(); });
    global.Fill(Global::GameLoadManager, [](Engine::Container& c) {
        // Created first of the start-up's cycle, so that the services it registers the save upgrade
        // with are injected by then (resolved from the popup host, they would not be yet).
        c.BindSingle<GameLoadManager>().Eager();
        // One instance has to stand behind all four interfaces, because it carries state between
        // calls: the account read by LoadLocalAccountInformation is the one LoginStoredAccount
        // uses. Separate bindings per interface would split that state and subscribe the error
        // handlers once per instance, so one failure would be reported several times.
        c.BindSingle<StartUpServices>();
        c.BindAlias<ILoginFlow, StartUpServices>();
        c.BindAlias<IWorldPersistence, StartUpServices>();
        c.BindAlias<IContentDownload, StartUpServices>();
        c.BindAlias<IRemoteErrorActions, StartUpServices>();
    });
    // Made from a template instead of being looked up in a scene, so no scene has to contain the
    // popup host.
    global.Fill(Global::ErrorPopupManager, [](Engine::Container& c) {
        c.BindFromTemplate<ErrorPopupManager>("ErrorPopupManager")
            .WithObjectName("ErrorPopupManager")
            .Eager();
    });
    global.Fill(Global::ErrorPanelFactory, [](Engine::Container& c) {
        c.BindFactory<ErrorPanel::Factory>("ErrorPanel").WithObjectName("ErrorPanel");
        c.BindAlias<IErrorPanelFactory, ErrorPanel::Factory>();
    });
    // This and StartUpServices need each other: the handler takes IRemoteErrorActions, an alias of
    // StartUpServices, whose Initialize in turn takes the handler. It belongs in the global slots
    // because its retry counter has to last the whole run, not one scene.
    global.Fill(Global::RemoteErrorHandler,
                [](Engine::Container& c) { c.BindSingle<RemoteErrorHandler>().Eager(); });

    using Login = LoginSceneInstaller::Slot;
    auto& login = root.LoginScene().Slots();
    login.Fill(Login::AccountPanelFactory, [](Engine::Container& c) {
        c.BindFactory<AccountPanel::Factory>("AccountPanel").WithObjectName("AccountPanel");
    });
    login.Fill(Login::AccountSelectionPanel,
               [](Engine::Container& c) { c.BindSceneInstance<AccountSelectionPanel>(); });
    login.Fill(Login::LoginLoadingBar, [](Engine::Container& c) { c.BindSceneInstance<LoginLoadingBar>(); });

    using Main = MainInstaller::Slot;
    auto& main = root.Main().Slots();
    main.Fill(Main::GameManager, [](Engine::Container& c) {
        c.BindSceneInstance<GameManager>();
        // As with StartUpServices above, both interfaces must reach the same object, so code that
        // asks for the save loop gets the content object the scene uses.
        c.BindSingle<MainSceneContent>();
        c.BindAlias<IMainSceneContent, MainSceneContent>();
        c.BindAlias<ISaveLoop, MainSceneContent>();
    });
    main.Fill(Main::GameHelperManager,
              [](Engine::Container& c) { c.BindSceneInstance<GameHelperManager>(); });
    main.Fill(Main::ErrorHandlerManager,
              [](Engine::Container& c) { c.BindSceneInstance<ErrorHandlerManager>(); });
    main.Fill(Main::HelpshiftManager, [](Engine::Container& c) { c.BindSceneInstance<HelpshiftManager>(); });
    // Eager, unlike the two bindings after it, so it does not wait for another class to ask for
    // it.
    main.Fill(Main::LocalSaveManager, [](Engine::Container& c) { c.BindSingle<LocalSaveManager>().Eager(); });
    main.Fill(Main::NotificationsManager, [](Engine::Container& c) { c.BindSingle<NotificationsManager>(); });
    main.Fill(Main::LogHandlerManager, [](Engine::Container& c) { c.BindSingle<LogHandlerManager>(); });
}

// Registering and binding are independent steps. LoginSceneManager and ModalDialogueGDPR are
// registered here without a binding in Fill, while LocalSaveManager is bound without being
// registered here.
void StartUpBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AccountPanel>("AccountPanel");
    registry.Register<AccountSelectionPanel>("AccountSelectionPanel");
    registry.Register<ErrorHandlerManager>("ErrorHandlerManager");
    registry.Register<ErrorPanel>("ErrorPanel");
    registry.Register<ErrorPopupManager>("ErrorPopupManager");
    registry.Register<GameHelperManager>("GameHelperManager");
    registry.Register<GameManager>("GameManager");
    registry.Register<HelpshiftManager>("HelpshiftManager");
    registry.Register<LoginLoadingBar>("LoginLoadingBar");
    registry.Register<LoginSceneManager>("LoginSceneManager");
    // The property name is a string of its own: renaming the member does not change it, and data
    // that uses the name depends on the string.
    registry.Register<ModalDialogueGDPR>("ModalDialogueGDPR")
        .Property("PrivacyPolicyURL", &ModalDialogueGDPR::PrivacyPolicyURL);
}

} // namespace Quillmere
