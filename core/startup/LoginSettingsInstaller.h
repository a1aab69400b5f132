#pragma once
// Puts the build's login settings into the project-wide container as its single LoginSettings. The
// object is the caller's and must outlive the container.

#include "engine/di/Container.h"
#include "platform/LoginSettings.h"

namespace Quillmere {

class LoginSettingsInstaller {
public:
    explicit LoginSettingsInstaller(Tarnwick::LoginSettings& settings) : LoginSettingsInstance(&settings) {}

    void InstallBindings(Engine::Container& container) const {
        container.BindInstance(*LoginSettingsInstance);
    }

private:
    Tarnwick::LoginSettings* LoginSettingsInstance;
};

} // namespace Quillmere
