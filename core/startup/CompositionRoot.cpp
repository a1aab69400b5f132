/*
 * Keeps one installer for each set of bindings and connects them to their containers. The
 * project's installers run at once when InstallProject is called, in the order written there. The
 * scenes' installers are only handed over as callbacks, so their slots are read when a scene
 * loads.
 */
#include "core/startup/CompositionRoot.h"

namespace Quillmere {

CompositionRoot::CompositionRoot(GlobalInstaller::Platform platform, GlobalSettings& globalSettings,
                                 Tarnwick::LoginSettings loginSettings)
    : _global(std::move(platform)), _globalSettings(globalSettings) {
    _loginSettings.LoginSettingsInstance = std::move(loginSettings);
}

void CompositionRoot::InstallProject(Engine::Container& project) const {
    _global.InstallBindings(project);
    _globalSettings.InstallBindings(project);
    _loginSettings.InstallBindings(project);
}

// The callbacks capture this object's address, so it must outlive the scene manager's use of them.
void CompositionRoot::SetSceneInstallers(Engine::SceneManager& scenes) {
    scenes.SetInstallers("LoginScene", {[this](Engine::Container& c) { _loginScene.InstallBindings(c); }});
    scenes.SetInstallers("MainScene", {[this](Engine::Container& c) { _main.InstallBindings(c); },
                                       [this](Engine::Container& c) { _arTracking.InstallBindings(c); },
                                       [this](Engine::Container& c) { _desktop.InstallBindings(c); }});
}

} // namespace Quillmere
