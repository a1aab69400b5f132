#pragma once
// A template fixture with the start-up's neighbours: the platform client over a recording HTTP client,
// the platform settings, the device, the analytics, a held world and the login, persistence and
// content doubles writing into one journal. InitialiseStartUp injects a GameLoadManager with them.

#include <memory>

#include "core/services/AnalyticsManager.h"
#include "core/services/RoutineContainer.h"
#include "core/startup/GameLoadManager.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneManager.h"
#include "platform/DeviceManager.h"
#include "platform/LoginSettings.h"
#include "platform/PlatformSettingsManager.h"
#include "tests/core/services/ServiceFixtures.h"
#include "tests/core/startup/StartUpDoubles.h"
#include "tests/engine/scene/TemplateFixture.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace StartUpTests {

class StartUpFixture : public TestSupport::TemplateFixture {
protected:
    // Needs `scenes` and `routines`. With `analyticsReady` the analytics service answers before the
    // start-up sends its first event.
    void InitialiseStartUp(Quillmere::GameLoadManager& startUp, bool analyticsReady = false) {
        settings.Initialize(global, platform.device);
        doubles.journal = &journal;
        analytics.Initialize(analyticsService);
        if (analyticsReady) analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
        startUp.Initialize(platform.server, doubles, doubles, loginSettings, doubles, settings, global,
                           *routines, device, analytics, world, *scenes);
    }

    Journal journal;
    Engine::Container project{"Project"};
    std::unique_ptr<Engine::SceneManager> scenes;
    Quillmere::RoutineContainer* routines = nullptr;
    CoreServiceTests::PlatformFixture platform;
    PlatformTests::TestGlobalSettings global;
    Tarnwick::PlatformSettingsManager settings;
    Engine::ScriptedNetworkReachability reachability;
    Engine::ScriptedDeviceLanguage language;
    Engine::ScriptedAppVersion appVersion;
    Engine::ScriptedSafeArea safeArea;
    Tarnwick::DeviceManager device{global,
                                   "https://platform.example",
                                   {platform.http, &language, &reachability, &appVersion, &safeArea}};
    Tarnwick::LoginSettings loginSettings;
    Engine::ScriptedAnalyticsService analyticsService;
    Quillmere::AnalyticsManager analytics;
    CoreServiceTests::TestWorldHolder world;
    StartUpDoubles doubles;
};

} // namespace StartUpTests
