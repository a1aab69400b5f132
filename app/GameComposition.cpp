/*
 * Wires the game for a desktop run and carries it from construction through start-up to quitting.
 * The constructor builds what needs no scene: the composition root, the component registry and the
 * template loader. Start then makes the project container and the scene manager, completes the
 * bindings, starts the container and loads the login scene. Subscriptions made on the way turn
 * start-up events into the two public ones and pass focus and pause on to the main scene's game
 * manager. Project and Scenes dereference pointers that Start fills, so they may be called only
 * after it has returned true.
 */
#include "app/GameComposition.h"

#include <chrono>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>

#include "core/composition/CoreBindings.h"
#include "core/data/GameConstants.h"
#include "core/data/WorldInstance.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/IWorldPersistence.h"
#include "core/startup/RemoteErrorHandler.h"
#include "economy/EconomyBindings.h"
#include "engine/anim/AnimComponentTypes.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/base/Log.h"
#include "engine/device/DesktopAudioEngine.h"
#include "engine/device/PackedSoundFiles.h"
#include "engine/device/SoundTable.h"
#include "engine/device/ar/ARComponentTypes.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/UIRegistration.h"
#include "engine/window/MixerAudioEngine.h"
#include "interaction/InteractionBindings.h"
#include "platform/IAPManager.h"
#include "tutorial/TutorialBindings.h"
#include "ui/UIBindings.h"
#include "world/WorldBindings.h"

namespace Quillmere {
namespace {

// `saveLocally` is true exactly when the run was given a world, so the login settings agree with
// the save that Start copies into the data folder.
Tarnwick::LoginSettings BuildLoginSettings(bool saveLocally) {
    Tarnwick::LoginSettings settings;
    settings.SAVE_VERSION_SPEC = SaveInformationInstance::NEW_GAME_SAVE_VERSION;
    settings.SaveLocally = saveLocally;
    return settings;
}

// The engine that is heard, when the run names its sounds and the device opens; else the silent one.
std::unique_ptr<Engine::IAudioEngine> OpenAudioEngine(const std::filesystem::path& soundBundles) {
    // An empty folder skips the sound table as well, so a run that asked for no sound logs no
    // warning about it.
    if (!soundBundles.empty()) {
        std::string error;
        auto table =
            Engine::SoundTable::Load(Engine::AppFolders::ResourcesPath() / "Data" / "SoundTable.json", error);
        if (!table) {
            Engine::Log::Warning("There is no sound: " + error);
        } else {
            // The reader below refers to this local object, so it is valid only inside this block:
            // Open has to finish its reading before it returns.
            Engine::PackedSoundFiles files(soundBundles);
            auto read = [&](const std::string& file) { return files.Read(file); };
            // A null mixer is no error here: control falls through to the silent engine at the
            // end.
            if (auto mixer = Engine::MixerAudioEngine::Open(*table, read)) return mixer;
        }
    }
    return std::make_unique<Engine::DesktopAudioEngine>();
}

} // namespace

void GameComposition::ApplicationLife::Quit() {
    Engine::Application::Quit();
}

// Members are initialised in the order the header declares them. `options` is moved from at once,
// so the later initialisers read `_options`, which has to stay the first member.
GameComposition::GameComposition(Options options)
    : _options(std::move(options)), _http(std::make_shared<Engine::CurlHttpClient>()),
      _identity(Engine::AppFolders::ConfigPath() / "device-id"),
      _audio(OpenAudioEngine(_options.soundBundles)),
      _credentials(_options.credentialFolder.empty() ? Engine::AppFolders::ConfigPath()
                                                     : _options.credentialFolder),
      _socialLogin(Engine::DesktopSocialLogin::TestIdentity{}), _globalSettings(_options.globalSettings) {
    // The platform carries the addresses of members, so these must outlive `_root`. They are
    // declared before it, and the destructor resets it while they still exist.
    GlobalInstaller::Platform platform;
    platform.serverUrl = _options.serverUrl;
    platform.globalSettings = &_globalSettings;
    platform.deviceIdentity = &_identity;
    // An engine from the options wins over the one opened above. It is only pointed to, so its
    // owner has to keep it alive as long as this object.
    platform.audioEngine = _options.audioEngine ? _options.audioEngine : _audio.get();
    platform.device = {_http, &_language, &_reachability, &_appVersion, &_safeArea};
    platform.socialLogin = &_socialLogin;
    _root = std::make_unique<CompositionRoot>(std::move(platform), _globalSettings,
                                              BuildLoginSettings(!_options.world.empty()));
    // The types go in before the loader is made over the registry, so no template can be read
    // while component types are still absent.
    RegisterComponentTypes(_registry, _options.assetsFolder);
    FillSlots();
    _templates = std::make_unique<Engine::TemplateLoader>(_registry, _options.assetsFolder / "templates",
                                                          _options.assetsFolder / "scenes");
}

// Goes from the users to what they use: the listeners, the scenes, the container, then the root.
// The order is spelled out because the scene registry and the main thread's queue outlive this
// object and have to be emptied at the right moments in between. After a failed Start the pointers
// to the scenes and the container are null, and resetting them does nothing.
GameComposition::~GameComposition() {
    _unattendedPlayer.reset();
    _startUp.clear();
    _gameLoaded.Reset();
    _focus.Reset();
    _pause.Reset();
    _scenes.reset();
    Engine::SceneRegistry::Instance().Reset(); // the survivors of scene loads go before their container
    _project.reset();
    _root.reset();
    // The last holder of the HTTP client: its requests end here, and their replies, posted for the
    // main thread, would find their owners gone.
    _http.reset();
    // Has to follow the end of the client: a reply posted while its requests end would otherwise
    // stay in the queue and be delivered after this object is gone.
    Engine::MainThreadQueue::Main().Discard();
    Tarnwick::IAPManager::ResetStoreController(); // the store it names went with the project container
}

void GameComposition::RegisterComponentTypes(Engine::ComponentRegistry& registry,
                                             const std::filesystem::path& assetsFolder) {
    Engine::UIRegistration::RegisterTypes(registry);
    Engine::RenderComponentTypes::Register(registry);
    Engine::PhysicsComponentTypes::Register(registry);
    Engine::ARComponentTypes::Register(registry);
    // The lookup below holds its own copy of this shared pointer, so the library lives as long as
    // the registration keeps the lookup.
    auto animators = std::make_shared<Engine::AnimatorControllerLibrary>(assetsFolder / "animators");
    Engine::AnimComponentTypes::Register(
        registry, [animators](std::string_view name) { return animators->Find(name); });
    CoreBindings::RegisterComponents(registry);
    WorldBindings::RegisterComponents(registry);
    EconomyBindings::RegisterComponents(registry);
    UIBindings::RegisterComponents(registry);
    InteractionBindings::RegisterComponents(registry);
    TutorialBindings::RegisterComponents(registry);
}

// Runs in the constructor because Start uses the same root for InstallProject and
// SetSceneInstallers, and the slots have to be filled by then. A new layer needs a line here and
// one in RegisterComponentTypes.
void GameComposition::FillSlots() {
    CoreBindings::Fill(*_root);
    WorldBindings::Fill(*_root);
    EconomyBindings::Fill(*_root);
    UIBindings::Fill(*_root);
    InteractionBindings::Fill(*_root);
    TutorialBindings::Fill(*_root);
}

// Called between the making of `_scenes`, which the last line dereferences, and the start of the
// container, so that whatever the container creates can ask for these services.
void GameComposition::BindDeviceServices() {
    Engine::Container& c = *_project;
    c.BindInstance<Engine::IAnalyticsService>(_analytics);
    c.BindInstance<Engine::IBrowserLinks>(_browser);
    c.BindInstance<Engine::IShareSheet>(_shareSheet);
    c.BindInstance<Engine::ILocalNotifications>(_notifications);
    c.BindInstance<Engine::ISupportDesk>(_supportDesk);
    c.BindInstance<Engine::ICredentialStore>(_credentials);
    c.BindInstance<Engine::IApplicationLife>(_application);
    c.BindInstance<Engine::IAppVersion>(_appVersion);
    c.BindInstance<Engine::IToast>(_toast);
    // Both branches give a reference to the interface, so the tracking object itself is passed on
    // and not a copy. A caller's object has to outlive the container.
    c.BindInstance<Engine::IARTracking>(_options.arTracking ? *_options.arTracking : _desktopTracking);
    c.BindInstance(_supportDeskSettings);
    c.BindInstance(*_scenes);
}

// The steps depend on each other: the world is copied before anything could load a save, bindings
// are complete before the container starts, and the events are subscribed to before the first
// scene is loaded. When it returns false, no container or scene manager has been made.
bool GameComposition::Start() {
    // Saves cut short by a kill leave their temporary files; nothing else would ever remove them.
    for (const std::filesystem::path& folder :
         {Engine::AppFolders::PersistentDataPath(), Engine::AppFolders::ConfigPath()})
        Engine::Files::RemoveStaleTemporaries(folder);
    if (!_options.world.empty()) {
        const std::filesystem::path target = GameConstants::GetSavePath();
        std::error_code error;
        // Failures come back in `error` instead of being thrown. The copy sets or clears the same
        // variable, so a folder that could not be made shows up as the copy's own failure.
        std::filesystem::create_directories(target.parent_path(), error);
        std::filesystem::copy_file(_options.world, target, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error) {
            Engine::Log::Error("The world " + _options.world.string() + " cannot be copied to " +
                               target.string() + ": " + error.message());
            return false;
        }
        Engine::Log::Info("Starting from the world " + _options.world.string() + ", saved locally");
    }
    _project = std::make_unique<Engine::Container>("Project");
    _project->SetTemplateLoader(*_templates);
    _scenes = std::make_unique<Engine::SceneManager>(*_templates, *_project);
    _scenes->SetBuildOrder(Engine::BuildSceneOrder::Read(_options.assetsFolder / "BuildScenes.json"));
    _root->InstallProject(*_project);
    BindDeviceServices();
    _root->SetSceneInstallers(*_scenes);
    _project->Start();

    // The game manager is looked up at each change and not remembered, since it is there only with
    // the main scene. A change during the login scene finds none and is dropped.
    _focus = Engine::Application::OnFocusChanged.SubscribeScoped([this](bool focus) {
        if (GameManager* game = FindGameManager()) game->OnAppFocusChanged(focus);
    });
    _pause = Engine::Application::OnPauseChanged.SubscribeScoped([this](bool paused) {
        if (GameManager* game = FindGameManager()) game->OnAppPaused(paused);
    });
    // Comes before LoadScene, so that a start-up which stops early is still reported.
    WatchStartUp();
    if (_options.unattended) {
        _unattendedPlayer = std::make_unique<UnattendedPlayer>(_project->Resolve<GameLoadManager>(),
                                                               _project->Resolve<ILoginFlow>());
    }
    _scenes->LoadScene(GameLoadManager::LOGIN_SCENE_NAME);
    return true;
}

void GameComposition::WatchStartUp() {
    auto& startUp = _project->Resolve<GameLoadManager>();
    // Makes one handler per reason. The handler accepts and ignores whatever arguments an event
    // passes, so events of different signatures can share it. It keeps only the pointer to the
    // reason, which is why string literals are given.
    auto stopped = [this](const char* reason) {
        return [this, reason](auto&&...) { OnStartUpStopped.Raise(reason); };
    };
    _startUp.push_back(startUp.OnNoInternetForFirstSession.SubscribeScoped(
        stopped("no connection to the platform service")));
    _startUp.push_back(
        startUp.OnGameVersionInvalid.SubscribeScoped(stopped("this build is below the minimum version")));
    _startUp.push_back(_project->Resolve<RemoteErrorHandler>().OnErrorWithAction.SubscribeScoped(
        stopped("an error popup of the platform service")));
    // The game manager is there once the main scene is active, and finishes its start on a later frame.
    _startUp.push_back(Engine::SceneRegistry::Instance().OnActiveSceneChanged.SubscribeScoped(
        [this](Engine::Scene*, Engine::Scene* next) {
            // Lets only the main scene through; `next` is null when no scene is active.
            // `_gameLoaded` holds a single subscription, so one made for a main scene activated
            // later replaces the former.
            if (!next || next->GetName() != GameLoadManager::MAIN_SCENE_NAME) return;
            // Its objects may not be active yet.
            if (auto* game = next->FindComponent<GameManager>(true))
                _gameLoaded = game->OnGameLoaded.SubscribeScoped([this] { OnMainSceneRunning.Raise(); });
        }));
}

// Unlike the search in WatchStartUp, this one does not ask for inactive objects, so it can give
// null for a moment although the main scene is loaded. Callers have to test the result.
GameManager* GameComposition::FindGameManager() const {
    Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene(GameLoadManager::MAIN_SCENE_NAME);
    return scene ? scene->FindComponent<GameManager>() : nullptr;
}

bool GameComposition::SaveBeforeQuit(float maxSeconds) {
    if (!FindGameManager()) return true; // the world is not running yet: nothing of it to lose
    Engine::Log::Info("Quitting: saving the world");
    // Shared with the callback, because the save may finish after the deadline, when this function
    // has returned and a local flag would be gone.
    auto saved = std::make_shared<bool>(false);
    _project->Resolve<IWorldPersistence>().SaveGame([saved] { *saved = true; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(maxSeconds);
    // No frames run in this loop, so the queue is drained by hand; otherwise the save's reply
    // would never arrive. A save that finishes inside SaveGame skips the loop.
    while (!*saved && std::chrono::steady_clock::now() < deadline) {
        // A count of 0 means that nothing was waiting, and the short sleep keeps the loop from
        // spinning. After a delivered reply it looks again at once, as that reply may have led to
        // another.
        if (Engine::MainThreadQueue::Main().Drain() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the reply is on its way
    }
    if (*saved) {
        Engine::Log::Info("Quitting: the world is saved");
    } else {
        Engine::Log::Warning("Quitting without the last save: it did not finish in time");
    }
    return *saved;
}

} // namespace Quillmere
