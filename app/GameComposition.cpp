#include "app/GameComposition.h"

#include "core/composition/CoreBindings.h"
#include "core/data/WorldInstance.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/GameManager.h"
#include "economy/EconomyBindings.h"
#include "engine/anim/AnimComponentTypes.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/InteractionBindings.h"
#include "tutorial/TutorialBindings.h"
#include "ui/UIBindings.h"
#include "world/WorldBindings.h"

namespace Quillmere {
namespace {

Tarnwick::LoginSettings BuildLoginSettings() {
    Tarnwick::LoginSettings settings;
    settings.SAVE_VERSION_SPEC = SaveInformationInstance::NEW_GAME_SAVE_VERSION;
    return settings;
}

} // namespace

void GameComposition::ApplicationLife::Quit() {
    Engine::Application::Quit();
}

GameComposition::GameComposition(Options options)
    : _options(std::move(options)), _http(std::make_shared<Engine::CurlHttpClient>()),
      _identity(Engine::AppFolders::ConfigPath() / "device-id"),
      _credentials(Engine::AppFolders::ConfigPath()),
      _socialLogin(Engine::DesktopSocialLogin::TestIdentity{}), _globalSettings(_options.globalSettings) {
    GlobalInstaller::Platform platform;
    platform.serverUrl = _options.serverUrl;
    platform.globalSettings = &_globalSettings;
    platform.deviceIdentity = &_identity;
    platform.audioEngine = &_audio;
    platform.device = {_http, &_language, &_reachability, &_appVersion, &_safeArea};
    platform.socialLogin = &_socialLogin;
    _root = std::make_unique<CompositionRoot>(std::move(platform), _globalSettings, BuildLoginSettings());
    RegisterComponentTypes();
    FillSlots();
    _templates = std::make_unique<Engine::TemplateLoader>(_registry, _options.assetsFolder / "templates",
                                                          _options.assetsFolder / "scenes");
}

GameComposition::~GameComposition() {
    _privacyTerms.Reset();
    _focus.Reset();
    _pause.Reset();
    _scenes.reset();
    Engine::SceneRegistry::Instance().Reset(); // the survivors of scene loads go before their container
    _project.reset();
    _root.reset();
    // The last holder of the HTTP client: its requests end here, and their replies, posted for the
    // main thread, would find their owners gone.
    _http.reset();
    Engine::MainThreadQueue::Main().Discard();
}

void GameComposition::RegisterComponentTypes() {
    Engine::UIRegistration::RegisterTypes(_registry);
    Engine::RenderComponentTypes::Register(_registry);
    Engine::PhysicsComponentTypes::Register(_registry);
    auto animators = std::make_shared<Engine::AnimatorControllerLibrary>(_options.assetsFolder / "animators");
    Engine::AnimComponentTypes::Register(
        _registry, [animators](std::string_view name) { return animators->Find(name); });
    CoreBindings::RegisterComponents(_registry);
    WorldBindings::RegisterComponents(_registry);
    EconomyBindings::RegisterComponents(_registry);
    UIBindings::RegisterComponents(_registry);
    InteractionBindings::RegisterComponents(_registry);
    TutorialBindings::RegisterComponents(_registry);
}

void GameComposition::FillSlots() {
    CoreBindings::Fill(*_root);
    WorldBindings::Fill(*_root);
    EconomyBindings::Fill(*_root);
    UIBindings::Fill(*_root);
    InteractionBindings::Fill(*_root);
    TutorialBindings::Fill(*_root);
}

void GameComposition::BindDeviceServices() {
    Engine::Container& c = *_project;
    c.BindInstance<Engine::IAnalyticsService>(_analytics);
    c.BindInstance<Engine::IBrowserLinks>(_browser);
    c.BindInstance<Engine::ILocalNotifications>(_notifications);
    c.BindInstance<Engine::ISupportDesk>(_supportDesk);
    c.BindInstance<Engine::ICredentialStore>(_credentials);
    c.BindInstance<Engine::IApplicationLife>(_application);
    c.BindInstance<Engine::IAppVersion>(_appVersion);
    c.BindInstance(_supportDeskSettings);
    c.BindInstance(*_scenes);
}

void GameComposition::Start() {
    _project = std::make_unique<Engine::Container>("Project");
    _project->SetTemplateLoader(*_templates);
    _scenes = std::make_unique<Engine::SceneManager>(*_templates, *_project);
    _root->InstallProject(*_project);
    BindDeviceServices();
    _root->SetSceneInstallers(*_scenes);
    _project->Start();

    _focus = Engine::Application::OnFocusChanged.SubscribeScoped([this](bool focus) {
        if (GameManager* game = FindGameManager()) game->OnAppFocusChanged(focus);
    });
    _pause = Engine::Application::OnPauseChanged.SubscribeScoped([this](bool paused) {
        if (GameManager* game = FindGameManager()) game->OnAppPaused(paused);
    });
    if (_options.acceptPrivacyTermsUnattended) {
        _privacyTerms = _project->Resolve<GameLoadManager>().OnGDPRAcceptanceRequired.SubscribeScoped(
            [](const std::function<void()>& accept) {
                Engine::Log::Info("Unattended run: privacy terms accepted on the player's behalf");
                accept();
            });
    }
    _scenes->LoadScene(GameLoadManager::LOGIN_SCENE_NAME);
}

GameManager* GameComposition::FindGameManager() const {
    Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene(GameLoadManager::MAIN_SCENE_NAME);
    return scene ? scene->FindComponent<GameManager>() : nullptr;
}

} // namespace Quillmere
