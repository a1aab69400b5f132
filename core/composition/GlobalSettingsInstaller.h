#pragma once
// Puts the build's settings object into the project-wide container, also as the platform client's
// IGlobalSettings. The object is the caller's and must outlive the container.

#include "core/startup/GlobalSettings.h"
#include "engine/di/Container.h"

namespace Quillmere {

class GlobalSettingsInstaller {
public:
    explicit GlobalSettingsInstaller(GlobalSettings& settings) : _settings(&settings) {}

    void InstallBindings(Engine::Container& container) const {
        container.BindInstance(*_settings);
        container.BindAlias<Tarnwick::IGlobalSettings, GlobalSettings>();
        container.BindAlias<IContentDownloadSetting, GlobalSettings>();
    }

private:
    GlobalSettings* _settings;
};

} // namespace Quillmere
