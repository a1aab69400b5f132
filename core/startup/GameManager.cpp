/*
 * Drives the running game from a start routine, a per-frame check of the back key, and the pause
 * and focus callbacks. Initialise has to come before all of them, because they use the stored
 * service pointers mostly without checking. The start routine awaits its content steps one after
 * another, so frames and pauses can fall between them, and it ends by raising OnGameLoaded. The
 * back key reaches Quit through an action registered with the UI, which OnDestroy takes out again.
 */
#include "core/startup/GameManager.h"

#include "core/data/GameConstants.h"
#include "core/ports/IARController.h"
#include "core/ports/IGameUI.h"
#include "core/ports/IMainSceneWorld.h"
#include "core/ports/IWorldRecordHolder.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/NotificationsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/startup/GlobalSettings.h"
#include "core/startup/IMainSceneContent.h"
#include "core/startup/ISaveLoop.h"
#include "core/startup/IWorldPersistence.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Quillmere {
namespace {

// These names are the keys under which back actions are added and later removed, so both calls
// have to use the same constant.
constexpr const char* kQuitAction = "QuitAction";
constexpr const char* kCloseQuitPopup = "CloseQuitPopup";

} // namespace

// Keeps plain pointers and owns none of the services, so they must outlive their use here. The
// quit action captures this component, which is why OnDestroy has to remove it.
void GameManager::Initialise(IARController& arController, IMainSceneContent& content,
                             IWorldRecordHolder& worldRecordHolder, IMainSceneWorld& world,
                             AnalyticsManager& analyticsManager,
                             PrioritizedStartManager& prioritizedStartManager, IGameUI& ui,
                             IWorldPersistence& worldPersistence, ISaveLoop& saveLoop,
                             Tarnwick::PlatformSettingsManager& platformSettingsManager,
                             SplashScreenLoader& splashScreenLoader, AudioManager& audioManager,
                             NotificationsManager* notificationsManager,
                             Engine::IApplicationLife& application, const Engine::IDeviceIdentity& device,
                             GlobalSettings& globalSettings,
                             Engine::Optional<Tarnwick::VideoPlayer> videoPlayer) {
    _arController = &arController;
    _content = &content;
    _worldManager = &worldRecordHolder;
    _world = &world;
    _analyticsManager = &analyticsManager;
    _prioritizedStartManager = &prioritizedStartManager;
    _ui = &ui;
    _persistenceManager = &worldPersistence;
    _saveLoopManager = &saveLoop;
    _platformSettingsManager = &platformSettingsManager;
    _splashScreenLoader = &splashScreenLoader;
    _audioManager = &audioManager;
    _notificationsManager = notificationsManager;
    _application = &application;
    _device = &device;
    _globalSettings = &globalSettings;
    _videoPlayer = videoPlayer.Get();
    _ui->AddBackButtonAction(
        kQuitAction, [this] { return Quit(); }, 0);
}

void GameManager::OnStarted() {
    StartRoutine(GameStartRoutine());
}

void GameManager::PrepareNewSave() {
    PlayerInstance& player = _worldManager->GetWorldInstance().PlayerInstance;
    // The lists are appended to without a check for duplicates, so a second run on the same world
    // would add the starting entries again.
    for (const QuantityTuple& item : GameConstants::STARTINGITEMS)
        player.CurrentItems.push_back(item);
    player.UnlockedTreeSlots.push_back("_T001");
    player.UnlockedTreeSlots.push_back("_T007");
    for (const std::string& accessory : GameConstants::STARTING_ACCESSORIES)
        player.UnlockedAccessories.push_back(accessory);
    _worldManager->GetWorldInstance().SetIsNewSave(false);
}

Engine::Routine GameManager::GameStartRoutine() {
    Engine::Log::Info("GameManager->CheckForNewSave");
    // Done before the first co_await, so a save caused by a pause during loading already holds the
    // starting items.
    if (_worldManager->GetWorldInstance().IsNewSave()) PrepareNewSave();

    Engine::Log::Info("GameManager->Register AssetBundles");
    // The end point is asked for only when settings data is present. An end point of "X" registers
    // "X/AssetBundles/[BUILD_TARGET]/[BUILD_TARGET]", with the bracketed marks passed on as they
    // stand. Without one the start goes on instead of stopping.
    if (auto endPoint =
            _platformSettingsManager->Data ? _platformSettingsManager->GetDLCEndPoint() : std::nullopt) {
        co_await _content->RegisterAssetBundles(*endPoint + "/AssetBundles/[BUILD_TARGET]/[BUILD_TARGET]");
    } else {
        Engine::Log::Warning("No content end point in the platform settings: no asset bundles registered");
    }
    Engine::Log::Info("GameManager->Initialise AssetManager");
    co_await _content->InitialiseAssets();
    Engine::Log::Info("GameManager->DataManager->LoadDataBlobs");
    co_await _content->LoadDataBlobs();
    Engine::Log::Info("GameManager->LoadLocalisation");
    co_await _content->LoadLocalisation();

    _audioManager->StartGameMainAudio();
    _worldManager->GetWorldInstance().SetIsNewSave(false);
    Engine::Log::Info("GameManager->StartSaveLoop");
    // The periodic saves begin only once the content steps have finished; a pause can still save
    // earlier.
    _saveLoopManager->StartSaveLoop(SaveLoopSeconds);

    const bool arMode = _world->EnableARMode();
    Engine::Log::Info(std::string("GameManager is generating AR controller for ") + (arMode ? "" : "Non") +
                      " AR Mode");
    Engine::Log::Info("AR Controller is " + _arController->ControllerTypeName());
    _arController->GenerateARController(Engine::Camera::GetMain());
    if (arMode) {
        // The tree, the ordered start and the HUD wait for the player's tap on a detected plane.
        _ui->ShowHUD(false, true);
        _world->SetARSessionEnabled(true);
    } else {
        // The tree is launched before the ordered start, so what starts there can count on that
        // call having been made.
        _world->LaunchStartTree();
        _prioritizedStartManager->Start();
        _world->SetARSessionEnabled(false);
    }

    // Both modes get here without waiting for the plane tap, so in AR mode OnGameLoaded does not
    // tell its listeners that the tree has been launched.
    _splashScreenLoader->HandleOnGameLoaded();
    _analyticsManager->SendGameLoadedEvent();
    Engine::Log::Info("GameLoaded");
    OnGameLoaded.Raise();
}

void GameManager::Update() {
    if (Engine::Input::Instance().GetBackKeyDown()) _ui->TriggerBackButton();
}

void GameManager::OnDestroy() {
    if (_ui) _ui->RemoveBackButtonAction(kQuitAction);
}

void GameManager::OnAppPaused(bool paused) {
    if (paused) {
        // Raised before the save, so changes that listeners make to the world while handling it
        // are in place when SaveGame is called.
        OnGamePaused.Raise();
        _persistenceManager->SaveGame(nullptr);
    } else {
        OnGameResumed.Raise();
    }
}

void GameManager::OnAppFocusChanged(bool focus) {
    Engine::Log::Info(std::string("Application ") + (focus ? "Gained" : "Lost") + " focus");
    if (!_notificationsManager) {
        Engine::Log::Warning("GameManager->NotificationsManager is NULL");
        return;
    }
    // Clearing happens on gain and on loss alike. On loss it comes before scheduling, so losing
    // focus twice leaves one set of reminders rather than two.
    _notificationsManager->ClearAllNotifications();
    if (!focus) _notificationsManager->CreateFutureNotifications();
}

bool GameManager::Quit() {
    // The function that hides the popup is known only after ShowGenericPopup returns; the shared
    // holder keeps it alive for the back action added below.
    auto hide = std::make_shared<std::function<void()>>();
    *hide = _ui->ShowGenericPopup(
        "Are you sure?", "Are you sure you want to leave your Roostel?",
        [this] {
            // On Android the application is only sent to the background, so this path returns
            // before Quit and leaves the reminder to the focus change.
            if (_device->Platform() == Engine::RuntimePlatform::Android) {
                _application->MoveTaskToBack();
                return;
            }
            if (_notificationsManager) _notificationsManager->CreateFutureNotifications();
            _application->Quit();
        },
        [] {}, [this] { _ui->RemoveBackButtonAction(kCloseQuitPopup); });
    // While the question is open, back closes it through this action, at priority 1 against the 0
    // of the quit action. The popup's last callback removes it. The inner check matters because
    // calling an empty std::function throws.
    _ui->AddBackButtonAction(
        kCloseQuitPopup,
        [hide] {
            if (*hide) (*hide)();
            return true;
        },
        1);
    return true;
}

// Ends only the periodic saves; OnAppPaused still saves afterwards.
void GameManager::StopSaveSequence() {
    _saveLoopManager->StopSaveLoop();
}

void GameManager::SetPlatform() {
    // There is no default case: a platform not listed here leaves the current setting unchanged.
    switch (_device->Platform()) {
    case Engine::RuntimePlatform::Desktop:
        _globalSettings->CurrentRuntimePlatform = SupportedPlatform::Desktop;
        break;
    case Engine::RuntimePlatform::Android:
        _globalSettings->CurrentRuntimePlatform = SupportedPlatform::Android;
        break;
    case Engine::RuntimePlatform::IPhone:
        _globalSettings->CurrentRuntimePlatform = SupportedPlatform::iOS;
        break;
    }
}

Engine::Routine GameManager::AdNetworkTest() {
    co_await Engine::WaitForSeconds{10.0f};
    if (_videoPlayer) {
        _videoPlayer->ShowIntegrationAnalysisResults();
    } else {
        Engine::Log::Warning("AdNetworkTest: no video player in this scene");
    }
}

} // namespace Quillmere
