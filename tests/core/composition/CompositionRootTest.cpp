// The project-wide container and both scene containers composed from the installers, the game core's
// real bindings and the real template files, with stand-ins only in the slots of the game's classes
// above the core. The scenes hold only what the containers are checked with (the game's own scenes are
// started whole by the app's test).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/composition/CompositionRoot.h"
#include "core/composition/CoreBindings.h"
#include "core/data/AuxiliaryData.h"
#include "core/data/DataManager.h"
#include "core/data/GamePlatformTypes.h"
#include "core/data/SettingsData.h"
#include "core/data/WorldInstance.h"
#include "core/ports/IARController.h"
#include "core/ports/ICheatedTimeHolder.h"
#include "core/ports/IErrorPanelFactory.h"
#include "core/ports/IGameUI.h"
#include "core/ports/IGuestCooldowns.h"
#include "core/ports/IMainSceneWorld.h"
#include "core/ports/INotificationSettings.h"
#include "core/ports/IVolumeSettings.h"
#include "core/ports/IWorldRecordHolder.h"
#include "core/services/AudioManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "core/services/RoutineEntity.h"
#include "core/services/SupportDeskSettings.h"
#include "core/services/TimeManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedApplicationLife.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/device/ScriptedBrowserLinks.h"
#include "engine/device/ScriptedCredentialStore.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedLocalNotifications.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/device/ScriptedSocialLogin.h"
#include "engine/device/ScriptedSupportDesk.h"
#include "engine/device/ScriptedToast.h"
#include "engine/device/ar/ARComponentTypes.h"
#include "engine/device/ar/ScriptedARTracking.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "platform/PlatformServer.h"
#include "shared/bundles/AssetBundleManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace Quillmere;
using Engine::Container;

// Stand-ins for the game's classes above the core that the core's classes are injected with.
struct WorldStandIn : Tarnwick::IWorldManager<QuillmerePublicData>, IWorldRecordHolder, ICheatedTimeHolder {
    // The one state behind the three interfaces. The flags, the save version and the cheated time
    // are read from and written to it, so a test can look in here for what a core class did
    // through an interface.
    WorldInstance world;
    WorldInstance& GetWorldInstance() override { return world; }
    const WorldInstance& GetWorldInstance() const override { return world; }
    bool DataValid() const override { return world.DataValid(); }
    void SetDataValid(bool valid) override { world.SetDataValid(valid); }
    // Assigns over the member instead of replacing the object, so a reference taken from
    // GetWorldInstance stays valid and sees the default state afterwards.
    void InitialiseState() override { world = WorldInstance{}; }
    // The answer is fixed and the setter below drops its argument, so no caller can make the state
    // reset on load.
    bool ResetStateOnLoad() const override { return false; }
    void SetResetStateOnLoad(bool) override {}
    bool IsNewSave() const override { return world.IsNewSave(); }
    void SetIsNewSave(bool value) override { world.SetIsNewSave(value); }
    // Serialising is cut off from `world`: the text is a bare object whatever the state, and
    // FromJson reports success without reading its input. A load therefore leaves the state as it
    // was.
    std::string ToJson() const override { return "{}"; }
    bool FromJson(std::string_view, std::string&) override { return true; }
    QuillmerePublicData GetGameSpecificData() const override { return {}; }
    std::int64_t SaveVersion() const override { return world.SaveVersion(); }
    void SetSaveVersion(std::int64_t version) override { world.SetSaveVersion(version); }
    std::int64_t GetCheatedTime() const override { return world.PlayerInstance.TimeCheated; }
    void SetCheatedTime(std::int64_t seconds) override { world.PlayerInstance.TimeCheated = seconds; }
};
// Constant settings behind two interfaces. FillSlotsAboveTheCore binds one instance and aliases
// both interfaces to it, so the volume and the notification users share an object.
struct SettingsStandIn : IVolumeSettings, INotificationSettings {
    float GetMusicVolume() const override { return 0.5f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
    bool AllowNotifications() const override { return false; }
};
// The factory owns a single panel and returns it from every Create, ignoring the texts and the
// callback. Callers therefore share one hiding event, and the reference lasts as long as the
// factory.
struct ErrorPanelFactoryStandIn : IErrorPanelFactory {
    struct Panel : IErrorPanel {
        Engine::Event<> hiding;
        Engine::Event<>& OnHiding() override { return hiding; }
        // Raises the event inside the call, with no transition to wait for, so subscribers have
        // run by the time Hide returns.
        void Hide() override { hiding.Raise(); }
    } panel;
    IErrorPanel& Create(Engine::Transform&, const std::string&, const std::string&, std::function<void()>,
                        bool, bool) override {
        return panel;
    }
};
struct GameUIStandIn : IGameUI {
    void ShowHUD(bool, bool) override {}
    void AddBackButtonAction(const std::string&, std::function<bool()>, std::int32_t) override {}
    void RemoveBackButtonAction(const std::string&) override {}
    void TriggerBackButton() override {}
    Action ShowGenericPopup(const std::string&, const std::string&, Action, Action, Action) override {
        // A callable that does nothing, so whoever keeps the returned action can call it.
        return [] {};
    }
};
struct MainSceneWorldStandIn : IMainSceneWorld {
    bool EnableARMode() const override { return false; }
    void LaunchStartTree() override {}
    void SetARSessionEnabled(bool) override {}
};
struct GuestsStandIn : IGuestCooldowns {
    std::vector<std::int64_t> GetGuestCooldownsRemaining() const override { return {}; }
};
// The flag makes two distinct types out of one body. The tracking and the desktop installer can
// each bind their own, and a dynamic_cast on the resolved IARController tells which of the two was
// installed.
template <bool AR> struct ARControllerStandIn : IARController {
    // Passes the given camera through, so the scene keeps the camera it came with and no AR rig is
    // made.
    Engine::Camera* GenerateARController(Engine::Camera* camera) override { return camera; }
    Quillmere::PhotoCameraBehaviour* PhotoCamera() const override { return nullptr; }
    std::string ControllerTypeName() const override {
        return AR ? "ARTrackingController" : "ARControllerDesktop";
    }
};
using ARTrackingController = ARControllerStandIn<true>;
using ARControllerDesktop = ARControllerStandIn<false>;

// The game's components that the scenes' objects carry, as plain components.
struct CurrencyUIStandIn : Engine::Component {};
struct PopUpManagerStandIn : Engine::Component {};
struct NonARCameraManagerStandIn : Engine::Component {};
struct DesktopFloorPlaneStandIn : Engine::Component {};
// The number only makes each instantiation a type of its own; it carries no behaviour and no
// order, and gaps mean nothing. A new entry in SetUp takes a number that is not used there yet.
template <int Kind> struct InterfaceStandIn : Engine::Component {}; // the UI root and the menus
// The fields exist to receive the values that templates set on the bars. Nothing reads them here;
// RegisterMenuBar ties each one to the property name of the same spelling.
struct MenuBarStandIn : Engine::Component {
    bool VerticalTransition = false;
    float OffscreenYPosition = 0.0f;
    bool HorizontalTransition = false;
    float OffscreenXPosition = 0.0f;
    bool ShouldHideOnIdle = false;
    bool ShouldHideOnCameraOpen = false;
    bool ShouldHideOnRadialMenuOpen = false;
};
struct LabelStandIn : Engine::Component {
    std::string Key;
};
// One type serves several panels, registered under different names in SetUp, because those panels
// are configured through the same two properties.
struct PanelStandIn : Engine::Component {
    float TransitionTime = 0.0f;
    Engine::Vec2 panelOnScreenPosition;
};
struct InventorySectionStandIn : Engine::Component {
    std::vector<std::string> representedType;
    std::string Header;
};
struct AnimatorStandIn : Engine::Component {
    std::string controller;
};

struct NullHttp : Engine::IHttpClient {
    // Drops the request together with its completion, so a request neither succeeds nor fails and
    // nothing reaches the network. Code that waits for an answer stays waiting, which is why the
    // tests check composition and not server replies.
    void Send(Engine::HttpRequest, Completion) override {}
};

class CompositionRootTest : public TestSupport::FrameFixture {
protected:
    // Prepares everything up to, but not including, the containers: the process-wide state first,
    // then the component names, then the root with its slots filled. A test that needs containers
    // calls StartProject itself, which leaves it room to store settings beforehand.
    void SetUp() override {
        FrameFixture::SetUp();
        // This state is static and would carry over from a test run earlier in the same process,
        // so it is cleared here and again in TearDown.
        AudioManager::ResetSharedState();
        // A fixed time makes clock results exact: with one cheated hour the game clock must read
        // 1'790'000'000 + 3600 = 1'790'003'600.
        Engine::UtcClock::Set(1'790'000'000);
        // Points the game's files at this test's own temporary folder. Settings saved by a real
        // run or by another test could otherwise switch AR mode on and change which installer
        // runs.
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        Engine::UIRegistration::RegisterTypes(registry);
        CoreBindings::RegisterComponents(registry);
        // The text is the component name as the template and scene files write it, so it has to
        // match them to the letter. The C++ type behind it is free, which lets a plain component
        // take the place of the game's class.
        registry.Register<CurrencyUIStandIn>("CurrencyUI");
        registry.Register<PopUpManagerStandIn>("PopUpManager");
        registry.Register<NonARCameraManagerStandIn>("NonARCameraManager");
        registry.Register<DesktopFloorPlaneStandIn>("DesktopFloorPlane");
        registry.Register<InterfaceStandIn<0>>("UIManager");
        registry.Register<InterfaceStandIn<1>>("ReservationMenuRefactor");
        registry.Register<InterfaceStandIn<2>>("AdvertisingMenuRefactor");
        registry.Register<InterfaceStandIn<3>>("TaskMenu");
        registry.Register<InterfaceStandIn<4>>("CraftingMenuRefactor");
        registry.Register<InterfaceStandIn<5>>("DeliveryMenuRefactor");
        registry.Register<InterfaceStandIn<6>>("CashShopMenu");
        registry.Register<InterfaceStandIn<7>>("SettingsMenu");
        registry.Register<InterfaceStandIn<8>>("PhotoCameraMenu");
        registry.Register<InterfaceStandIn<11>>("SafeAreaFitter");
        registry.Register<InterfaceStandIn<9>>("ARModeButton");
        registry.Register<InterfaceStandIn<10>>("ScanningCanvas");
        registry.Register<InterfaceStandIn<12>>("EffectsManager");
        RegisterMenuBar("MainMenuButtonsHUD");
        // A property has to be registered as well as the type when templates set it; the member
        // pointer says where the value is stored.
        registry.Register<LabelStandIn>("LocalizedSdfText").Property("Key", &LabelStandIn::Key);
        // The HUD's top strip.
        RegisterMenuBar("CurrencyHUD");
        registry.Register<InterfaceStandIn<20>>("PrestigeUI");
        registry.Register<InterfaceStandIn<21>>("ComplexProgressBar");
        registry.Register<InterfaceStandIn<22>>("XPBar");
        registry.Register<AnimatorStandIn>("Animator").Property("controller", &AnimatorStandIn::controller);
        registry.Register<InterfaceStandIn<28>>("ChatWindow");
        registry.Register<InterfaceStandIn<29>>("BirdRenderTextureManager");
        // The chat column, the reservation strip, the timers' object and the books.
        registry.Register<InterfaceStandIn<30>>("HUD");
        registry.Register<InterfaceStandIn<31>>("TutorialBanner");
        registry.Register<InterfaceStandIn<32>>("RevealText");
        RegisterMenuBar("MiniReservationsDisplay");
        registry.Register<InterfaceStandIn<34>>("MiniDisplayMenuButton");
        registry.Register<InterfaceStandIn<35>>("ProgressTimerManager");
        registry.Register<InterfaceStandIn<36>>("ReviewBookPanel");
        registry.Register<InterfaceStandIn<37>>("Guestbook");
        registry.Register<InterfaceStandIn<38>>("FAQBookPanel");
        registry.Register<InterfaceStandIn<40>>("AttentionMarkerManager");
        registry.Register<InterfaceStandIn<41>>("DeliveryEffect");
        registry.Register<InterfaceStandIn<42>>("TaskMenuButton");
        registry.Register<InterfaceStandIn<43>>("NextLevelRewards");
        registry.Register<InterfaceStandIn<44>>("OverlayParticleManager");
        registry.Register<InterfaceStandIn<45>>("RewardedVideoOverlay");
        registry.Register<InterfaceStandIn<60>>("DeliveryButton");
        // The host customisation panel and the minigame marker.
        registry.Register<InterfaceStandIn<140>>("CustomisationPanel");
        registry.Register<InterfaceStandIn<141>>("MinigameIndicator");
        registry.Register<InterfaceStandIn<142>>("NonARFocusObject");
        // The AR selection guidance and its two indicators.
        registry.Register<InterfaceStandIn<260>>("ARSelectionGuidanceManager");
        registry.Register<InterfaceStandIn<261>>("SoftGuidanceArrow");
        // The rig's depth of field and the store menus' panels and cells.
        registry.Register<InterfaceStandIn<67>>("PostProcessorEffect");
        registry.Register<InterfaceStandIn<61>>("BackgroundImage");
        registry.Register<InterfaceStandIn<62>>("CraftingElement");
        // The information and photo panels repeat this pair of properties under their own names.
        // InventorySection differs: it takes a list of types and a header.
        registry.Register<PanelStandIn>("CraftingInformationPanel")
            .Property("TransitionTime", &PanelStandIn::TransitionTime)
            .Property("panelOnScreenPosition", &PanelStandIn::panelOnScreenPosition);
        registry.Register<PanelStandIn>("DeliveryInformationPanel")
            .Property("TransitionTime", &PanelStandIn::TransitionTime)
            .Property("panelOnScreenPosition", &PanelStandIn::panelOnScreenPosition);
        registry.Register<InventorySectionStandIn>("InventorySection")
            .Property("representedType", &InventorySectionStandIn::representedType)
            .Property("Header", &InventorySectionStandIn::Header);
        registry.Register<PanelStandIn>("PurchaseSuccessfulPanel")
            .Property("TransitionTime", &PanelStandIn::TransitionTime)
            .Property("panelOnScreenPosition", &PanelStandIn::panelOnScreenPosition);
        registry.Register<PanelStandIn>("PhotoGalleryPanel")
            .Property("TransitionTime", &PanelStandIn::TransitionTime)
            .Property("panelOnScreenPosition", &PanelStandIn::panelOnScreenPosition);
        registry.Register<PanelStandIn>("PhotoInspection")
            .Property("TransitionTime", &PanelStandIn::TransitionTime)
            .Property("panelOnScreenPosition", &PanelStandIn::panelOnScreenPosition);
        // The guest road's popups and the settings' sections.
        registry.Register<InterfaceStandIn<81>>("MarketingInformationPanel");
        registry.Register<InterfaceStandIn<82>>("BirdElement");
        registry.Register<InterfaceStandIn<83>>("SkipPanel");
        registry.Register<InterfaceStandIn<84>>("WelcomePanel");
        registry.Register<InterfaceStandIn<85>>("TutorialCompletePanel");
        registry.Register<InterfaceStandIn<86>>("OnScreenDebugMenu");
        registry.Register<InterfaceStandIn<87>>("UserSettings");
        registry.Register<InterfaceStandIn<88>>("HelpAndSocialSettings");
        registry.Register<InterfaceStandIn<89>>("ARModeSettings");
        registry.Register<InterfaceStandIn<90>>("NotificationSettings");
        registry.Register<InterfaceStandIn<91>>("AudioSettings");
        registry.Register<InterfaceStandIn<92>>("TarnwickShelf");
        registry.Register<InterfaceStandIn<93>>("TermsOfServicePrivacySettings");
        registry.Register<InterfaceStandIn<94>>("LanguageSettings");
        registry.Register<InterfaceStandIn<95>>("DebugSettings");
        // The check-in and cleaning popups, and the check-in's reward progress.
        registry.Register<InterfaceStandIn<96>>("BirdPlacementPanel");
        registry.Register<InterfaceStandIn<97>>("CleaningConfirmationPanel");
        registry.Register<InterfaceStandIn<98>>("RewardProgress");
        // The level-up and review popups.
        registry.Register<InterfaceStandIn<120>>("LevelUpPanel");
        registry.Register<InterfaceStandIn<121>>("VIPFeedbackPanel");
        registry.Register<InterfaceStandIn<122>>("RayEffect");
        // The guestbook's button and the bird card.
        registry.Register<InterfaceStandIn<124>>("NewSpeciesButton");
        registry.Register<PanelStandIn>("VIPInfoPanel")
            .Property("TransitionTime", &PanelStandIn::TransitionTime)
            .Property("panelOnScreenPosition", &PanelStandIn::panelOnScreenPosition);
        // The tutorial's screen blocker.
        registry.Register<InterfaceStandIn<250>>("TutorialBlocker");
        // The tutorial's soft guidance, the arrows' parent.
        registry.Register<InterfaceStandIn<300>>("TutorialSoftGuidanceManager");
        // The rendering, AR and physics components are the engine's real ones, added to the same
        // registry, so that templates can mix them with the plain components above.
        Engine::RenderComponentTypes::Register(registry);
        Engine::ARComponentTypes::Register(registry);
        Engine::PhysicsComponentTypes::Register(registry);

        Tarnwick::LoginSettings loginSettings;
        // Set away from what the test could get by accident:
        // AliasesAndValuesResolveToTheBoundInstances reads this flag back from the container to
        // see that these settings were bound.
        loginSettings.SaveLocally = true;
        // The root is built from pointers to fixture members, which therefore have to outlive it.
        // TearDown resets it explicitly, long before those members are destroyed.
        root = std::make_unique<CompositionRoot>(Platform(), globalSettings, loginSettings);
        // The core's own binders go in first, then those for the classes above it. The two sets
        // must not overlap, since filling a slot a second time throws std::invalid_argument.
        CoreBindings::Fill(*root);
        FillSlotsAboveTheCore();
    }
    void TearDown() override {
        // Tears down in the reverse of the order of creation: the scene manager works on the
        // project container, and the container was filled by the root's installers, so each goes
        // before what it was made from.
        scenes.reset();
        Engine::SceneRegistry::Instance().Reset(); // the survivors of scene loads go before their container
        project.reset();
        root.reset();
        AudioManager::ResetSharedState();
        // The path is global to the process, so the folder in use before the test is put back
        // before the temporary one disappears with the fixture.
        Engine::AppFolders::SetPersistentDataPath(previousDataPath);
        FrameFixture::TearDown();
    }

    // The HUD's bars and the reservation strip, as the main scene's templates configure them.
    void RegisterMenuBar(const char* type) {
        // Shared by the three bar types, so they accept the same seven properties. The type name
        // is the only thing that differs between the calls.
        registry.Register<MenuBarStandIn>(type)
            .Property("VerticalTransition", &MenuBarStandIn::VerticalTransition)
            .Property("OffscreenYPosition", &MenuBarStandIn::OffscreenYPosition)
            .Property("HorizontalTransition", &MenuBarStandIn::HorizontalTransition)
            .Property("OffscreenXPosition", &MenuBarStandIn::OffscreenXPosition)
            .Property("ShouldHideOnIdle", &MenuBarStandIn::ShouldHideOnIdle)
            .Property("ShouldHideOnCameraOpen", &MenuBarStandIn::ShouldHideOnCameraOpen)
            .Property("ShouldHideOnRadialMenuOpen", &MenuBarStandIn::ShouldHideOnRadialMenuOpen);
    }

    // Builds a complete description of the platform by value. A test can change one field of its
    // copy, as the server address test does, and hand it to an installer of its own without
    // disturbing the root made in SetUp.
    GlobalInstaller::Platform Platform() {
        GlobalInstaller::Platform platform;
        platform.serverUrl = "https://127.0.0.1:9";
        platform.globalSettings = &globalSettings;
        platform.deviceIdentity = &identity;
        platform.audioEngine = &audio;
        // The fields are given by position: HTTP client, language, reachability, app version, safe
        // area. The client is shared and made anew on each call, while the others are pointers to
        // fixture members.
        platform.device = {std::make_shared<NullHttp>(), &language, &reachability, &appVersion, &safeArea};
        platform.socialLogin = &socialLogin;
        return platform;
    }

    // Stores binders without running them; they work on the container they are handed at
    // installation. The usual form binds one single instance, aliases the interfaces to it and
    // returns the binding, which an eager slot needs in order to mark it as eager.
    void FillSlotsAboveTheCore() {
        using G = GlobalInstaller::Slot;
        auto& global = root->Global().Slots();
        global.Fill(G::SettingsManager, [](Container& c) {
            auto binding = c.BindSingle<SettingsStandIn>();
            c.BindAlias<IVolumeSettings, SettingsStandIn>();
            c.BindAlias<INotificationSettings, SettingsStandIn>();
            return binding;
        });
        // One object answers for the concrete type and two interfaces, so the offset that the
        // clock writes through ICheatedTimeHolder is the one a test finds in `world`.
        global.Fill(G::WorldManager, [](Container& c) {
            auto binding = c.BindSingle<WorldStandIn>();
            c.BindAlias<IWorldRecordHolder, WorldStandIn>();
            c.BindAlias<ICheatedTimeHolder, WorldStandIn>();
            return binding;
        });
        // The platform's interface has a slot of its own, so it gets only an alias here. It
        // depends on the WorldManager slot above, which binds the instance it points to.
        global.Fill(G::IWorldManager, [](Container& c) {
            return c.BindAlias<Tarnwick::IWorldManager<QuillmerePublicData>, WorldStandIn>();
        });
        global.Fill(G::ErrorPanelFactory, [](Container& c) {
            auto binding = c.BindSingle<ErrorPanelFactoryStandIn>();
            c.BindAlias<IErrorPanelFactory, ErrorPanelFactoryStandIn>();
            return binding;
        });
        using M = MainInstaller::Slot;
        auto& main = root->Main().Slots();
        main.Fill(M::GameUI, [](Container& c) {
            auto binding = c.BindSingle<GameUIStandIn>();
            c.BindAlias<IGameUI, GameUIStandIn>();
            return binding;
        });
        main.Fill(M::MainSceneWorld, [](Container& c) {
            auto binding = c.BindSingle<MainSceneWorldStandIn>();
            c.BindAlias<IMainSceneWorld, MainSceneWorldStandIn>();
            return binding;
        });
        // The slot is named for the bird manager, but the core asks only for the guests'
        // cooldowns, so an object with that one interface is enough. Its list is empty: no guest
        // is cooling down.
        main.Fill(M::BirdEntityManager, [](Container& c) {
            auto binding = c.BindSingle<GuestsStandIn>();
            c.BindAlias<IGuestCooldowns, GuestsStandIn>();
            return binding;
        });
        // Both AR installers are filled whatever the mode, because the choice between them falls
        // later, from the stored setting. The tests then check that the one not chosen left no
        // binding in the main scene.
        root->ARTracking().Slots().Fill(ARTrackingInstaller::Slot::IARController, [](Container& c) {
            auto binding = c.BindSingle<ARTrackingController>();
            c.BindAlias<IARController, ARTrackingController>();
            return binding;
        });
        root->Desktop().Slots().Fill(DesktopInstaller::Slot::IARController, [](Container& c) {
            auto binding = c.BindSingle<ARControllerDesktop>();
            c.BindAlias<IARController, ARControllerDesktop>();
            return binding;
        });
    }

    // As the application does: the project installers, the device services, then the scenes' installers.
    void StartProject() {
        project = std::make_unique<Container>("Project");
        // The loader has to be in place before the container starts, because starting creates
        // objects from templates, such as the loading overlay.
        project->SetTemplateLoader(templates);
        // The scene manager is given the project container, which becomes the fallback of the
        // containers it makes for scenes. A type not bound in a scene is looked up there.
        scenes = std::make_unique<Engine::SceneManager>(templates, *project);
        root->InstallProject(*project);
        // The scripted device services are bound under their interfaces, so the game's classes
        // receive them as they would the real ones. They go in before Start, which creates the
        // eager objects and injects them.
        project->BindInstance<Engine::IAnalyticsService>(analytics);
        project->BindInstance<Engine::IBrowserLinks>(browser);
        project->BindInstance<Engine::ILocalNotifications>(notifications);
        project->BindInstance<Engine::ISupportDesk>(supportDesk);
        project->BindInstance<Engine::ICredentialStore>(credentials);
        project->BindInstance<Engine::IApplicationLife>(application);
        project->BindInstance<Engine::IAppVersion>(appVersion);
        project->BindInstance<Engine::IARTracking>(tracking);
        project->BindInstance<Engine::IToast>(toast);
        // No interface is named for these two, so the type is deduced from the argument: they
        // resolve as SupportDeskSettings and as Engine::SceneManager.
        project->BindInstance(supportDeskSettings);
        project->BindInstance(*scenes);
        // Has to come before the first LoadScene, as a scene's container is composed by these
        // installers when the scene is loaded.
        root->SetSceneInstallers(*scenes);
        // Comes last: the eager bindings are created here, and they may need anything bound above.
        project->Start();
    }
    // Expects the scene to be loaded already and returns its own container, not the project's. The
    // name is printed when the scene is not found.
    Container& SceneContainer(const char* name) {
        Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene(name);
        EXPECT_NE(scene, nullptr) << name;
        return *scenes->GetContainer(*scene);
    }
    // Writes the settings file into the temporary folder set in SetUp. Call it before
    // StartProject, so that the file is there whenever the mode is read.
    void StoreARMode(bool on) {
        SettingsData settings;
        settings.EnableARMode = on;
        ASSERT_TRUE(settings.SaveState());
    }

    TestSupport::LogCapture capture;
    TestSupport::TempDir folder;
    // Initialised while the fixture is constructed, before SetUp changes the path, so it holds the
    // value that TearDown has to restore.
    std::filesystem::path previousDataPath = Engine::AppFolders::PersistentDataPath();
    Engine::ComponentRegistry registry;
    // Declared after the registry because its constructor takes it. The component types are added
    // later, in SetUp, which is early enough as no template is loaded before StartProject.
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::ScriptedAudioEngine audio;
    Engine::ScriptedDeviceIdentity identity;
    Engine::ScriptedDeviceLanguage language;
    Engine::ScriptedNetworkReachability reachability;
    Engine::ScriptedAppVersion appVersion;
    Engine::ScriptedARTracking tracking;
    Engine::ScriptedToast toast;
    Engine::ScriptedSafeArea safeArea;
    Engine::ScriptedSocialLogin socialLogin;
    Engine::ScriptedAnalyticsService analytics;
    Engine::ScriptedBrowserLinks browser;
    Engine::ScriptedLocalNotifications notifications;
    Engine::ScriptedSupportDesk supportDesk;
    Engine::ScriptedCredentialStore credentials;
    Engine::ScriptedApplicationLife application;
    SupportDeskSettings supportDeskSettings;
    GlobalSettings globalSettings;
    // These three are declared last, and in order of creation, so that even without TearDown's
    // resets they would be destroyed before the devices and settings they refer to, scenes first.
    std::unique_ptr<CompositionRoot> root;
    std::unique_ptr<Container> project;
    std::unique_ptr<Engine::SceneManager> scenes;
};

// Loads no scene, so whatever exists after StartProject was made by the project container's eager
// bindings alone.
TEST_F(CompositionRootTest, TheProjectContainerCreatesItsEagerBindingsInBindingOrder) {
    StartProject();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "GlobalInstaller install bindings"));
    // The start-up (with the routine host it is injected with), the error popups, then the overlay:
    // the objects that survive scene loads come in the order of the eager slots.
    std::vector<std::string> survivorNames;
    // Reads the root objects in the order in which they were added to the scene that survives
    // loads, which makes the order of creation visible. Swapping two eager slots would change the
    // list.
    for (Engine::SceneObject* object :
         Engine::SceneRegistry::Instance().GetDontDestroyOnLoadScene().GetRootObjects())
        survivorNames.push_back(object->GetName());
    EXPECT_EQ(survivorNames,
              (std::vector<std::string>{"RoutineContainer", "ErrorPopupManager", "BackgroundCanvas"}));

    auto& survivors = Engine::SceneRegistry::Instance().GetDontDestroyOnLoadScene();
    auto* overlay = survivors.FindComponent<SplashScreenLoader>(true);
    ASSERT_NE(overlay, nullptr) << "the loading overlay is made at once and kept across scene loads";
    // Resolving gives back the overlay that already exists; a second one made on demand would have
    // another address.
    EXPECT_EQ(overlay, &project->Resolve<SplashScreenLoader>());
    EXPECT_EQ(overlay->GetSceneObject().GetName(), "BackgroundCanvas");
    EXPECT_EQ(project->Resolve<RoutineContainer>().GetSceneObject().GetScene(), &survivors);
    // TryResolve answers null for a type without a binding, so absence can be checked without an
    // error.
    EXPECT_EQ(project->TryResolve<AudioManager>(), nullptr)
        << "audio is bound by each scene, not project-wide";
}

TEST_F(CompositionRootTest, AliasesAndValuesResolveToTheBoundInstances) {
    StartProject();
    // The cast turns the concrete pointer into the interface's before the addresses are compared.
    // With several base classes the interface part may lie at another address within the same
    // object.
    EXPECT_EQ(&project->Resolve<Tarnwick::IPlatformServer>(),
              static_cast<Tarnwick::IPlatformServer*>(&project->Resolve<GamePlatformServer>()));
    EXPECT_EQ(&project->Resolve<Tarnwick::IGlobalSettings>(), &globalSettings);
    EXPECT_TRUE(project->Resolve<Tarnwick::LoginSettings>().SaveLocally) << "the build's login settings";
    // There is no value to compare: the call itself is the check that the manager can be made from
    // what is bound.
    project->Resolve<Tarnwick::Extensions::Managers::AssetBundleManager>();
    // A plain string says nothing as a type, so this one is bound under a name as well, and both
    // are needed to find it.
    EXPECT_EQ(project->Resolve<std::string>("ServerURL"), "https://127.0.0.1:9");

    EXPECT_EQ(&project->Resolve<Tarnwick::PlatformServerBase>(),
              static_cast<Tarnwick::PlatformServerBase*>(&project->Resolve<GamePlatformServer>()));
    EXPECT_EQ(&project->Resolve<Engine::RoutineHost>(),
              static_cast<Engine::RoutineHost*>(&project->Resolve<RoutineContainer>()));
    // The game clock reads the offset of the world holder bound in the world's slot.
    project->Resolve<TimeManager>().CheatTimeBlock();
    // One block adds an hour to an offset of zero. The clock wrote it through the interface into
    // the world object, and the static timestamp then adds it to the fixed UTC time.
    EXPECT_EQ(project->Resolve<WorldStandIn>().world.PlayerInstance.TimeCheated, 3600);
    EXPECT_EQ(TimeManager::GetCurrentTimeStamp(), 1'790'000'000 + 3600);
}

TEST_F(CompositionRootTest, BothScenesGetTheirOwnContainersOverTheProjectOne) {
    StartProject();
    // The two scenes are loaded one after the other over the same project container, which shows
    // what belongs to a scene and ends with it, and what stays.
    scenes->LoadScene("LoginScene");
    Container& login = SceneContainer("LoginScene");
    login.Resolve<PrioritizedStartManager>();
    EXPECT_EQ(project->TryResolve<PrioritizedStartManager>(), nullptr) << "each scene has its own";
    auto* loginAudio = scenes->FindFirstComponent<AudioManager>();
    ASSERT_NE(loginAudio, nullptr);
    EXPECT_EQ(&login.Resolve<AudioManager>(), loginAudio);
    // The handle turns empty once its component is destroyed, while the raw pointer would be left
    // dangling. It is taken before the next load, after which `loginAudio` must not be used.
    Engine::Handle<AudioManager> loginAudioHandle = loginAudio;
    loginAudio->StartGameLoginAudio();
    // Compares the whole list, so a second sound started along with the login music would fail the
    // test too.
    EXPECT_EQ(audio.StartedPaths(), (std::vector<std::string>{"event:/Music/Background Music 1"}));

    // Loading the main scene replaces the login scene. References to the login scene and its
    // container, `login` among them, are no longer valid from here on.
    scenes->LoadScene("MainScene");
    EXPECT_EQ(Engine::SceneRegistry::Instance().FindScene("LoginScene"), nullptr);
    Container& main = SceneContainer("MainScene");
    main.Resolve<PrioritizedStartManager>();
    EXPECT_FALSE(loginAudioHandle) << "the login scene's audio component went with its scene";
    // The container's audio manager and the one found in the scenes are the same object, and with
    // the login scene gone it is the main scene's own.
    EXPECT_EQ(&main.Resolve<AudioManager>(), scenes->FindFirstComponent<AudioManager>());
    EXPECT_EQ(&main.Resolve<SplashScreenLoader>(), &project->Resolve<SplashScreenLoader>()) << "falls back";

    // The factory makes a new host on request and places it under a common parent, which keeps
    // these objects grouped in the scene.
    RoutineEntity* host = main.Resolve<RoutineEntity::Factory>().Create();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetSceneObject().GetParent(), nullptr);
    EXPECT_EQ(host->GetSceneObject().GetParent()->GetName(), "RoutineEntities");

    // The stored setting has AR mode off (there is no settings file yet).
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Running Desktop IoC Installer"));
    // The interface resolves in both modes, so the check has to look at the concrete type behind
    // it. The next line makes sure the other controller was not bound beside it.
    EXPECT_NE(dynamic_cast<ARControllerDesktop*>(&main.Resolve<IARController>()), nullptr);
    EXPECT_FALSE(main.TryResolve<ARTrackingController>() != nullptr);
}

TEST_F(CompositionRootTest, StoredARModeChoosesTheTrackingInstaller) {
    // Stored before the project starts, the opposite order from a player changing the setting in a
    // running game. Only the installed controller and the log differ from the desktop case.
    StoreARMode(true);
    StartProject();
    scenes->LoadScene("MainScene");
    Container& main = SceneContainer("MainScene");
    EXPECT_NE(dynamic_cast<ARTrackingController*>(&main.Resolve<IARController>()), nullptr);
    EXPECT_FALSE(main.TryResolve<ARControllerDesktop>() != nullptr);
    EXPECT_FALSE(capture.Contains(Engine::LogLevel::Info, "Running Desktop IoC Installer"));
}

TEST_F(CompositionRootTest, ASlotTakesOneBinder) {
    // SetUp has already filled the slots, so no container is needed here. This one was taken by
    // CoreBindings::Fill, and the exception comes from Fill itself, before any binder runs.
    EXPECT_THROW(root->Global().Slots().Fill(GlobalInstaller::Slot::TimeManager, [](Container&) {}),
                 std::invalid_argument);
    EXPECT_THROW(root->Main().Slots().Fill(MainInstaller::Slot::GameManager, {}), std::invalid_argument);
    // The error names the slot from the installer's table.
    try {
        // The GameUI slot was filled by FillSlotsAboveTheCore. The call is wrapped in try and
        // catch because EXPECT_THROW checks only the exception's type, and here its text matters
        // as well.
        root->Main().Slots().Fill(MainInstaller::Slot::GameUI,
                                  [](Container& c) { return c.BindSingle<GameUIStandIn>(); });
        ADD_FAILURE() << "filled twice";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "slot Main::GameUI filled twice");
    }
    // A binder that makes no binding to make eager cannot fill an eager slot.
    EXPECT_THROW(root->Main().Slots().Fill(MainInstaller::Slot::XPBar, [](Container&) {}),
                 std::invalid_argument);
    GlobalInstaller::Platform incomplete;
    // A platform with nothing filled in is refused by the constructor, before anything is
    // installed. The braces matter: with parentheses the statement would declare a variable called
    // `incomplete` instead of constructing from it.
    EXPECT_THROW(GlobalInstaller{incomplete}, std::invalid_argument);
}

} // namespace

namespace {

TEST_F(CompositionRootTest, TheServerAddressIsHttpsOrLoopback) {
    // Plain http is accepted only for the local machine. In the fifth address the part before the
    // @ is user information and the host is platform.example, so comparing the start of the text
    // would not be enough.
    const std::pair<const char*, bool> cases[] = {
        {"https://platform.example", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:9", true},
        {"http://platform.example", false},
        {"http://127.0.0.1@platform.example", false},
        {"ftp://platform.example", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        // Each pass starts from a complete platform and changes the address alone, so whether the
        // installer accepts it depends on the address and nothing else.
        GlobalInstaller::Platform platform = Platform();
        platform.serverUrl = url;
        if (allowed) {
            EXPECT_NO_THROW(GlobalInstaller{platform});
            continue;
        }
        try {
            GlobalInstaller installer(platform);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            // The same exception type also reports an incomplete platform, so the message has to
            // name ServerURL to show that the address was the reason.
            EXPECT_NE(std::string(error.what()).find("ServerURL"), std::string::npos) << error.what();
        }
    }
}

// Needs no container or fixture: it pins the values a default-constructed settings object has,
// which a build gets when it sets nothing.
TEST(GlobalSettingsTest, DefaultsAreBuildOneWithoutDownloadsAndEnglishForTheOverride) {
    Quillmere::GlobalSettings settings;
    EXPECT_EQ(settings.BuildNumber(), 1);
    EXPECT_FALSE(settings.DownloadDLC);
    EXPECT_FALSE(settings.OverrideLanguage());
    // English is already in place while the override is off, so turning the override on without
    // choosing a language gives English.
    EXPECT_EQ(settings.Language(), Engine::SystemLanguage::English);
    // Pins the number as well as the name, so that inserting or reordering languages in the enum
    // does not go unnoticed.
    EXPECT_EQ(static_cast<int>(settings.Language()), 10);
    EXPECT_EQ(settings.CurrentRuntimePlatform, Quillmere::SupportedPlatform::Desktop);
}

} // namespace
