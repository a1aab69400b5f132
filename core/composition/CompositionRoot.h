#pragma once
// The installers of every container and the order they run in: GlobalInstaller,
// GlobalSettingsInstaller and LoginSettingsInstaller for the project-wide container; LoginSceneInstaller
// for "LoginScene"; MainInstaller, then ARTrackingInstaller and DesktopInstaller (one of which binds
// nothing) for "MainScene"; ExperimentalInstaller is kept for an experimental scene, which this build
// has none of. Each layer's bindings (CoreBindings, then the game's) fill their slots before the
// project container starts. The build settings object and the services of `platform` must outlive the
// containers; the login settings are bound as a copy.

#include <string>
#include <vector>

#include "core/composition/ARTrackingInstaller.h"
#include "core/composition/DesktopInstaller.h"
#include "core/composition/ExperimentalInstaller.h"
#include "core/composition/GlobalInstaller.h"
#include "core/composition/GlobalSettingsInstaller.h"
#include "core/composition/LoginSceneInstaller.h"
#include "core/composition/MainInstaller.h"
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
    ExperimentalInstaller& Experimental() { return _experimental; }

    // The slots no layer filled, every installer's in slot order ("Main::TaskMenu").
    std::vector<std::string> UnfilledSlots() const;

    // Runs the project-wide installers; the caller then starts the container.
    void InstallProject(Engine::Container& project) const;
    // Gives each scene its installers; the installers are called whenever the scene loads.
    void SetSceneInstallers(Engine::SceneManager& scenes);
    // The installer of a scene of a layer's own (a minigame's), set with the others.
    void AddSceneInstaller(std::string sceneName, Engine::SceneManager::Installer installer);

private:
    GlobalInstaller _global;
    GlobalSettingsInstaller _globalSettings;
    Tarnwick::LoginSettingsInstaller _loginSettings;
    LoginSceneInstaller _loginScene;
    MainInstaller _main;
    ARTrackingInstaller _arTracking;
    DesktopInstaller _desktop;
    ExperimentalInstaller _experimental;
    std::vector<std::pair<std::string, Engine::SceneManager::Installer>> _layerScenes;
};

} // namespace Quillmere
