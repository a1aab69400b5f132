/*
 * Hands the layers' bindings over at two different times. InstallProject runs the project-wide
 * installers at once, while SetSceneInstallers only stores callbacks that run when a scene loads.
 * Those callbacks hold `this`, so the root must live as long as scenes can load.
 */
#include "core/composition/CompositionRoot.h"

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

std::vector<std::string> CompositionRoot::UnfilledSlots() const {
    std::vector<std::string> names;
    // The AR and desktop slots are both checked whatever the stored mode, so a gap also shows in
    // the mode not in use.
    for (auto unfilled :
         {_global.Slots().Unfilled(), _loginScene.Slots().Unfilled(), _main.Slots().Unfilled(),
          _arTracking.Slots().Unfilled(), _desktop.Slots().Unfilled(), _experimental.Slots().Unfilled()})
        names.insert(names.end(), unfilled.begin(), unfilled.end());
    return names;
}

void CompositionRoot::SetSceneInstallers(Engine::SceneManager& scenes) {
    scenes.SetInstallers("LoginScene", {[this](Engine::Container& c) { _loginScene.InstallBindings(c); }});
    scenes.SetInstallers("MainScene", {[this](Engine::Container& c) { _main.InstallBindings(c); },
                                       [this](Engine::Container& c) { _arTracking.InstallBindings(c); },
                                       [this](Engine::Container& c) { _desktop.InstallBindings(c); }});
    // The list is read once, here, so a scene added with AddSceneInstaller after this call gets no
    // installer unless this runs again.
    for (const auto& [name, installer] : _layerScenes)
        scenes.SetInstallers(name, {installer});
}

void CompositionRoot::AddSceneInstaller(std::string sceneName, Engine::SceneManager::Installer installer) {
    _layerScenes.emplace_back(std::move(sceneName), std::move(installer));
}

} // namespace Quillmere
