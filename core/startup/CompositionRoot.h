#pragma once
// The installers of every container and the order they run in: GlobalInstaller,
// GlobalSettingsInstaller and LoginSettingsInstaller for the project-wide container; LoginSceneInstaller
// for "LoginScene"; MainInstaller, then ARTrackingInstaller and DesktopInstaller (one of which binds
// nothing) for "MainScene". Layers above the game core fill their installers' slots before the project
// container starts. The build settings object and the services of `platform` must outlive the containers; the
// login settings are bound as a copy.

#include "core/startup/ARTrackingInstaller.h"
#include "core/startup/DesktopInstaller.h"
#include "core/startup/GlobalInstaller.h"
#include "core/startup/GlobalSettingsInstaller.h"
#include "core/startup/LoginSceneInstaller.h"
#include "core/startup/MainInstaller.h"
#include "engine/scene/SceneManager.h"
#include "platform/LoginSettingsInstaller.h"

namespace Quillmere {

class CompositionRoot {
public:
    CompositionRoot(GlobalInstaller::Platform platform, GlobalSettings& globalSettings,
                    Tarnwick::LoginSettings loginSettings);
    CompositionRoot(const CompositionRoot&) = delete;
    CompositionRoot& operator=(const CompositionRoot&) = delete;

    GlobalInstaller& Global() { return _global; }
    LoginSceneInstaller& LoginScene() { return _loginScene; }
    MainInstaller& Main() { return _main; }
    ARTrackingInstaller& ARTracking() { return _arTracking; }
    DesktopInstaller& Desktop() { return _desktop; }

    // Runs the project-wide installers; the caller then starts the container.
    void InstallProject(Engine::Container& project) const;
    // Gives each scene its installers; the installers are called whenever the scene loads.
    void SetSceneInstallers(Engine::SceneManager& scenes);

private:
    GlobalInstaller _global;
    GlobalSettingsInstaller _globalSettings;
    Tarnwick::LoginSettingsInstaller _loginSettings;
    LoginSceneInstaller _loginScene;
    MainInstaller _main;
    ARTrackingInstaller _arTracking;
    DesktopInstaller _desktop;
};

} // namespace Quillmere
