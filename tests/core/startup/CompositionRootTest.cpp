// The project-wide container and both scene containers composed from the installers and the real
// template files, with stand-ins only in the slots of classes not built yet. The scenes hold only
// what the containers are checked with (the game's own scenes are started whole by the app's test).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/AuxiliaryData.h"
#include "core/data/DataManager.h"
#include "core/data/IDataBlobSource.h"
#include "core/data/ITextAssetSource.h"
#include "core/data/SettingsData.h"
#include "core/data/WorldInstance.h"
#include "core/services/AudioManager.h"
#include "core/services/TimeManager.h"
#include "core/startup/CompositionRoot.h"
#include "core/startup/CoreComponents.h"
#include "core/startup/PrioritizedStartManager.h"
#include "core/startup/RoutineContainer.h"
#include "core/startup/RoutineEntity.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/PlatformServer.h"
#include "shared/bundles/AssetBundleManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace Quillmere;
using Engine::Container;

std::vector<std::string>& Created() {
    static std::vector<std::string> created;
    return created;
}

// Stand-ins for the eager project-wide managers of later issues: each notes when it is created.
template <int N> struct EagerStandIn {
    // N picks the name, so it must be 0, 1 or 2.
    static constexpr const char* names[]{"LocalisationManager", "ErrorPopupManager", "RemoteErrorHandler"};
    void Initialise() { Created().push_back(names[N]); }
};

struct AssetManagerStandIn : ITextAssetSource {
    AssetManagerStandIn() { Created().push_back("AssetManager"); }
    void GetTextAssetAsync(std::string_view,
                           std::function<void(std::optional<std::string>)> onLoaded) override {
        // Answers inside the call, with no text, so whoever asks has its result before
        // GetTextAssetAsync returns.
        onLoaded(std::nullopt);
    }
};
struct DataFilesStandIn : IDataBlobSource {
    DataFilesStandIn() { Created().push_back("UDataManager"); }
    // Neither loader finds anything, so the containers come up without game data.
    std::optional<std::string> LoadDataBlobText(std::string_view) override { return std::nullopt; }
    std::optional<std::string> LoadResourceText(std::string_view) override { return std::nullopt; }
};
struct WorldStandIn : ICheatedTimeHolder {
    WorldInstance world;
    // Unlike a holder that may be empty, this one has its world from the start, so reading and
    // writing the offset needs no check.
    std::int64_t GetCheatedTime() const override { return world.PlayerInstance.TimeCheated; }
    void SetCheatedTime(std::int64_t seconds) override { world.PlayerInstance.TimeCheated = seconds; }
};
struct SettingsStandIn : IVolumeSettings {
    float GetMusicVolume() const override { return 0.5f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
};

struct IARController {
    // The virtual destructor makes the type polymorphic, which the dynamic_casts in the scene
    // tests need to tell the two controllers apart.
    virtual ~IARController() = default;
};
struct ARTrackingController : IARController {};
struct ARControllerDesktop : IARController {};

struct NullHttp : Engine::IHttpClient {
    // Drops the request and does not call the completion, so nothing reaches a network and a
    // request made during composition stays unanswered.
    void Send(Engine::HttpRequest, Completion) override {}
};

class CompositionRootTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Created().clear();
        // This state is static and outlives a test, so it is reset here as well as in TearDown.
        AudioManager::ResetSharedState();
        Engine::UtcClock::Set(1'790'000'000);
        // Settings are read and saved below this path. It points into the temporary folder before
        // the root is built, so a test starts without a settings file.
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        Engine::Files::WriteTextAtomic(folder.Path() / "scenes" / "LoginScene.json",
                                       R"({"scene": "LoginScene",
            "objects": [{"name": "AudioManager", "components": [{"type": "AudioManager"}]}]})");
        // "RoutineEntities" is the object under which the scene's factory puts new routine hosts;
        // the last checks of the two-scene test look for it as the parent.
        Engine::Files::WriteTextAtomic(folder.Path() / "scenes" / "MainScene.json", R"({"scene": "MainScene",
            "objects": [{"name": "AudioManager", "components": [{"type": "AudioManager"}]},
                        {"name": "RoutineEntities"}]})");
        CoreComponents::Register(registry);
        // The UI types the overlay's template uses.
        registry.RegisterTransform<Engine::RectTransform>("RectTransform");
        registry.Register<Engine::Canvas>("Canvas");
        registry.Register<Engine::CanvasGroup>("CanvasGroup");
        registry.Register<Engine::Image>("Image");

        Tarnwick::LoginSettings loginSettings;
        // Set here so that a test can recognise these settings when it resolves them from the
        // project container.
        loginSettings.SaveLocally = true;
        // Building the root installs nothing yet, which leaves time to fill the slots before
        // StartProject calls InstallProject.
        root = std::make_unique<CompositionRoot>(Platform(), globalSettings, loginSettings);
        FillSlotsOfClassesNotBuiltYet();
    }
    void TearDown() override {
        // Users go before what they use: the scene manager was built over the project container,
        // and the project container was filled by the root.
        scenes.reset();
        project.reset();
        root.reset();
        AudioManager::ResetSharedState();
        // Puts back the path that was current when the fixture was constructed, so later tests do
        // not write to a folder that is gone.
        Engine::AppFolders::SetPersistentDataPath(previousDataPath);
        FrameFixture::TearDown();
    }

    // Hands out pointers to the fixture's own members, so the fixture must outlive the root and
    // the containers built from it.
    GlobalInstaller::Platform Platform() {
        GlobalInstaller::Platform platform;
        platform.serverUrl = "https://127.0.0.1:9";
        platform.globalSettings = &globalSettings;
        platform.deviceIdentity = &identity;
        platform.audioEngine = &audio;
        // Filled by position, so the order here has to follow the order of the fields in the
        // device structure.
        platform.device = {std::make_shared<NullHttp>(), &language, &reachability, &appVersion, &safeArea};
        return platform;
    }

    void FillSlotsOfClassesNotBuiltYet() {
        using G = GlobalInstaller::Slot;
        auto& global = root->Global().Slots();
        // Eager bindings are created by Start without being asked for. The three are bound here in
        // the same order as the creation test expects them in the list.
        global.Fill(G::LocalisationManager, [](Container& c) { c.BindSingle<EagerStandIn<0>>().Eager(); });
        global.Fill(G::ErrorPopupManager, [](Container& c) { c.BindSingle<EagerStandIn<1>>().Eager(); });
        global.Fill(G::RemoteErrorHandler, [](Container& c) { c.BindSingle<EagerStandIn<2>>().Eager(); });
        global.Fill(G::SettingsManager, [](Container& c) {
            c.BindSingle<SettingsStandIn>();
            c.BindAlias<IVolumeSettings, SettingsStandIn>();
        });
        // The class and its interface have a slot each: this one binds the object, and the next
        // adds an alias to that same object, so both names reach one world.
        global.Fill(G::WorldManager, [](Container& c) { c.BindSingle<WorldStandIn>(); });
        global.Fill(G::IWorldManager, [](Container& c) { c.BindAlias<ICheatedTimeHolder, WorldStandIn>(); });
        global.Fill(G::UDataManager, [](Container& c) {
            c.BindSingle<DataFilesStandIn>();
            c.BindAlias<IDataBlobSource, DataFilesStandIn>();
        });
        global.Fill(G::AssetManager, [](Container& c) {
            // Not marked eager. It still appears in the creation list because an eager binding
            // needs it, and the same goes for the data files.
            c.BindSingle<AssetManagerStandIn>();
            c.BindAlias<ITextAssetSource, AssetManagerStandIn>();
        });
        // Both AR installers get a controller, since the stored setting decides during the test
        // which of them runs.
        root->ARTracking().Slots().Fill(ARTrackingInstaller::Slot::IARController, [](Container& c) {
            c.BindSingle<ARTrackingController>();
            c.BindAlias<IARController, ARTrackingController>();
        });
        root->Desktop().Slots().Fill(DesktopInstaller::Slot::IARController, [](Container& c) {
            c.BindSingle<ARControllerDesktop>();
            c.BindAlias<IARController, ARControllerDesktop>();
        });
    }

    void StartProject() {
        project = std::make_unique<Container>("Project");
        // The loader must be set before Start, because the loading overlay is made from a template
        // while the container starts.
        project->SetTemplateLoader(templates);
        root->InstallProject(*project);
        project->Start();
        scenes = std::make_unique<Engine::SceneManager>(templates, *project);
        // Must come before the first LoadScene, so that the scene containers get their bindings.
        root->SetSceneInstallers(*scenes);
    }
    // The scene must be loaded already, as the name is looked up among the registered scenes.
    Container& SceneContainer(const char* name) {
        Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene(name);
        EXPECT_NE(scene, nullptr) << name;
        return *scenes->GetContainer(*scene);
    }
    // Writes the settings file to the temporary data path, so it has to run after SetUp and before
    // the main scene loads.
    void StoreARMode(bool on) {
        SettingsData settings;
        settings.EnableARMode = on;
        ASSERT_TRUE(settings.SaveState());
    }

    TestSupport::LogCapture capture;
    TestSupport::TempDir folder;
    // Read while the fixture is constructed, before SetUp changes the path.
    std::filesystem::path previousDataPath = Engine::AppFolders::PersistentDataPath();
    Engine::ComponentRegistry registry;
    // Templates come from the real source tree, scenes from the temporary folder. The registry is
    // still empty at this point and is filled in SetUp, before anything is loaded.
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     folder.Path() / "scenes"};
    Engine::ScriptedAudioEngine audio;
    Engine::ScriptedDeviceIdentity identity;
    Engine::ScriptedDeviceLanguage language;
    Engine::ScriptedNetworkReachability reachability;
    Engine::ScriptedAppVersion appVersion;
    Engine::ScriptedSafeArea safeArea;
    GlobalSettings globalSettings;
    // Held by pointer so that SetUp and StartProject can build these three late and TearDown can
    // destroy them in a chosen order.
    std::unique_ptr<CompositionRoot> root;
    std::unique_ptr<Container> project;
    std::unique_ptr<Engine::SceneManager> scenes;
};

TEST_F(CompositionRootTest, TheProjectContainerCreatesItsEagerBindingsInBindingOrder) {
    StartProject();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "GlobalInstaller install bindings"));
    // Localisation, error popups and error handler, then the data manager with what it needs.
    EXPECT_EQ(Created(), (std::vector<std::string>{"LocalisationManager", "ErrorPopupManager",
                                                   "RemoteErrorHandler", "AssetManager", "UDataManager"}));

    auto& survivors = Engine::SceneRegistry::Instance().GetDontDestroyOnLoadScene();
    auto* overlay = survivors.FindComponent<SplashScreenLoader>(true);
    ASSERT_NE(overlay, nullptr) << "the loading overlay is made at once and kept across scene loads";
    // The component found in the surviving scene is the very object the container resolves, so
    // there is no second overlay.
    EXPECT_EQ(overlay, &project->Resolve<SplashScreenLoader>());
    EXPECT_EQ(overlay->GetSceneObject().GetName(), "BackgroundCanvas");
    EXPECT_EQ(project->Resolve<RoutineContainer>().GetSceneObject().GetScene(), &survivors);
    // TryResolve gives null for a type that is not bound, which lets a test check for absence.
    EXPECT_EQ(project->TryResolve<AudioManager>(), nullptr)
        << "audio is bound by each scene, not project-wide";
}

TEST_F(CompositionRootTest, AliasesAndValuesResolveToTheBoundInstances) {
    StartProject();
    using GamePlatformServer = Tarnwick::PlatformServer<WorldInstance, QuillmerePublicData>;
    // The interface may sit at a different address inside the server object, so the class pointer
    // is cast to the interface before the two are compared.
    EXPECT_EQ(&project->Resolve<Tarnwick::IPlatformServer>(),
              static_cast<Tarnwick::IPlatformServer*>(&project->Resolve<GamePlatformServer>()));
    // Compares addresses: the container hands out the fixture's own settings object, not a copy.
    EXPECT_EQ(&project->Resolve<Tarnwick::IGlobalSettings>(), &globalSettings);
    EXPECT_TRUE(project->Resolve<Tarnwick::LoginSettings>().SaveLocally) << "the build's login settings";
    // The result is not used; being able to resolve the manager with its dependencies is the
    // check.
    project->Resolve<Tarnwick::Extensions::Managers::AssetBundleManager>();
    // A plain string says nothing about its purpose, so this value is bound and resolved by name
    // as well as by type.
    EXPECT_EQ(project->Resolve<std::string>("ServerURL"), "https://127.0.0.1:9");

    // The game clock reads the offset of the world holder bound in the world's slot.
    project->Resolve<TimeManager>().CheatTimeBlock();
    EXPECT_EQ(project->Resolve<WorldStandIn>().world.PlayerInstance.TimeCheated, 3600);
    EXPECT_EQ(TimeManager::GetCurrentTimeStamp(), 1'790'000'000 + 3600);
}

TEST_F(CompositionRootTest, BothScenesGetTheirOwnContainersOverTheProjectOne) {
    StartProject();
    scenes->LoadScene("LoginScene");
    Container& login = SceneContainer("LoginScene");
    login.Resolve<PrioritizedStartManager>();
    EXPECT_EQ(project->TryResolve<PrioritizedStartManager>(), nullptr) << "each scene has its own";
    auto* loginAudio = scenes->FindFirstComponent<AudioManager>();
    ASSERT_NE(loginAudio, nullptr);
    EXPECT_EQ(&login.Resolve<AudioManager>(), loginAudio);
    // The handle turns false once the component is destroyed. The raw pointer would dangle after
    // the next LoadScene and could not be tested.
    Engine::Handle<AudioManager> loginAudioHandle = loginAudio;
    loginAudio->StartGameLoginAudio();
    EXPECT_EQ(audio.StartedPaths(), (std::vector<std::string>{"event:/Music/Background Music 1"}));

    scenes->LoadScene("MainScene");
    EXPECT_EQ(Engine::SceneRegistry::Instance().FindScene("LoginScene"), nullptr);
    Container& main = SceneContainer("MainScene");
    main.Resolve<PrioritizedStartManager>();
    EXPECT_FALSE(loginAudioHandle) << "the login scene's audio component went with its scene";
    EXPECT_EQ(&main.Resolve<AudioManager>(), scenes->FindFirstComponent<AudioManager>());
    // The scene container has no overlay binding of its own, so the lookup continues in the
    // project container and finds the same object.
    EXPECT_EQ(&main.Resolve<SplashScreenLoader>(), &project->Resolve<SplashScreenLoader>()) << "falls back";

    RoutineEntity* host = main.Resolve<RoutineEntity::Factory>().Create();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->GetSceneObject().GetParent(), nullptr);
    EXPECT_EQ(host->GetSceneObject().GetParent()->GetName(), "RoutineEntities");

    // The stored setting has AR mode off (there is no settings file yet).
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "Running Desktop IoC Installer"));
    EXPECT_NE(dynamic_cast<ARControllerDesktop*>(&main.Resolve<IARController>()), nullptr);
    // The concrete type is unbound as well, which shows that the tracking installer did not run
    // beside the desktop one.
    EXPECT_FALSE(main.TryResolve<ARTrackingController>() != nullptr);
}

TEST_F(CompositionRootTest, StoredARModeChoosesTheTrackingInstaller) {
    // Stored before the project starts, so the choice of installer already sees AR mode on when
    // the main scene loads.
    StoreARMode(true);
    StartProject();
    scenes->LoadScene("MainScene");
    Container& main = SceneContainer("MainScene");
    EXPECT_NE(dynamic_cast<ARTrackingController*>(&main.Resolve<IARController>()), nullptr);
    EXPECT_FALSE(main.TryResolve<ARControllerDesktop>() != nullptr);
    EXPECT_FALSE(capture.Contains(Engine::LogLevel::Info, "Running Desktop IoC Installer"));
}

TEST_F(CompositionRootTest, ASlotTakesOneBinder) {
    // The fixture does not fill this slot, so the binder already in it comes from the root itself,
    // and a second one is refused.
    EXPECT_THROW(root->Global().Slots().Fill(GlobalInstaller::Slot::TimeManager, [](Container&) {}),
                 std::invalid_argument);
    // An empty binder is refused too, at the time of filling and not later during installation.
    EXPECT_THROW(root->Main().Slots().Fill(MainInstaller::Slot::GameManager, {}), std::invalid_argument);
    GlobalInstaller::Platform incomplete;
    // A platform without its services is rejected on construction. The braces matter: with
    // parentheses the expression would be read as declaring a variable named incomplete.
    EXPECT_THROW(GlobalInstaller{incomplete}, std::invalid_argument);
}

} // namespace

namespace {

TEST(GlobalSettingsTest, DefaultsAreBuildOneWithoutDownloadsAndEnglishForTheOverride) {
    Quillmere::GlobalSettings settings;
    EXPECT_EQ(settings.BuildNumber(), 1);
    EXPECT_FALSE(settings.DownloadDLC);
    EXPECT_FALSE(settings.OverrideLanguage());
    // The language has a value even while the override is off, so OverrideLanguage has to be asked
    // first.
    EXPECT_EQ(settings.Language(), Engine::SystemLanguage::English);
    // The number is pinned beside the name, so reordering the enum would fail here.
    EXPECT_EQ(static_cast<int>(settings.Language()), 10);
    EXPECT_EQ(settings.CurrentRuntimePlatform, Quillmere::SupportedPlatform::Desktop);
}

} // namespace
