#pragma once
// Turns a loaded world into a running game: its start routine prepares a new save, loads the content,
// starts the music and the 30-second save loop, sets up the camera side of the chosen mode, builds
// the tree and runs the ordered start (at once without AR, after the player's plane tap with it), and
// fades the loading overlay out. Then it answers the application's life: pausing saves at once,
// losing focus schedules the reminder, the back key goes to the back-button stack, and the quit
// question ends or backgrounds the application.

#include <functional>

#include "engine/base/Event.h"
#include "engine/device/IApplicationLife.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/di/Optional.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "platform/PlatformSettingsManager.h"
#include "platform/VideoPlayer.h"

namespace Quillmere {

class AnalyticsManager;
class AudioManager;
class GlobalSettings;
class IARController;
class IGameUI;
class IMainSceneContent;
class IMainSceneWorld;
class ISaveLoop;
class IWorldPersistence;
class IWorldRecordHolder;
class NotificationsManager;
class PrioritizedStartManager;
class SplashScreenLoader;

class GameManager : public Engine::Component {
public:
    static constexpr float SaveLoopSeconds = 30.0f;

    // Injected: registers the quit question as the back action "QuitAction" (priority 0). A missing
    // notifications manager is allowed: focus changes then only log a warning.
    void Initialise(IARController& arController, IMainSceneContent& content,
                    IWorldRecordHolder& worldRecordHolder, IMainSceneWorld& world,
                    AnalyticsManager& analyticsManager, PrioritizedStartManager& prioritizedStartManager,
                    IGameUI& ui, IWorldPersistence& worldPersistence, ISaveLoop& saveLoop,
                    Tarnwick::PlatformSettingsManager& platformSettingsManager,
                    SplashScreenLoader& splashScreenLoader, AudioManager& audioManager,
                    NotificationsManager* notificationsManager, Engine::IApplicationLife& application,
                    const Engine::IDeviceIdentity& device, GlobalSettings& globalSettings,
                    Engine::Optional<Tarnwick::VideoPlayer> videoPlayer);

    // The start routine; OnStarted runs it on the component's first frame.
    void OnStarted();
    Engine::Routine GameStartRoutine();

    // Application life
    void OnAppFocusChanged(bool focus);
    void OnAppPaused(bool paused);
    // The quit question; always true (the back key is consumed).
    bool Quit();
    void StopSaveSequence();

    // Development aids, called by nothing in the game.
    // The build's runtime platform from the device's: desktop, Android or iPhone.
    void SetPlatform();
    // Waits 10 seconds, then shows the video network's integration analysis.
    Engine::Routine AdNetworkTest();

    // Events
    Engine::Event<> OnGamePaused;
    Engine::Event<> OnGameResumed;
    Engine::Event<> OnGameLoaded;

protected:
    void Start() override { OnStarted(); }
    void Update() override;
    void OnDestroy() override;

private:
    // Starting items, the first tree slots and starting accessories for a new world. The new-save
    // flag is cleared right after, so a save in between cannot grant them again on the next start.
    void PrepareNewSave();

    IARController* _arController = nullptr;
    IMainSceneContent* _content = nullptr;
    IWorldRecordHolder* _worldManager = nullptr;
    IMainSceneWorld* _world = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    PrioritizedStartManager* _prioritizedStartManager = nullptr;
    IGameUI* _ui = nullptr;
    IWorldPersistence* _persistenceManager = nullptr;
    ISaveLoop* _saveLoopManager = nullptr;
    Tarnwick::PlatformSettingsManager* _platformSettingsManager = nullptr;
    SplashScreenLoader* _splashScreenLoader = nullptr;
    AudioManager* _audioManager = nullptr;
    NotificationsManager* _notificationsManager = nullptr;
    Engine::IApplicationLife* _application = nullptr;
    const Engine::IDeviceIdentity* _device = nullptr;
    GlobalSettings* _globalSettings = nullptr;
    Tarnwick::VideoPlayer* _videoPlayer = nullptr; // none until the main scene binds one
};

} // namespace Quillmere
