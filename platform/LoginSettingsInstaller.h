#pragma once
// Puts the build's login settings into the project-wide container as its one LoginSettings.

#include "engine/di/Container.h"
#include "platform/LoginSettings.h"

namespace Tarnwick {

class LoginSettingsInstaller {
public:
    LoginSettings LoginSettingsInstance; // read from the build's settings file by the caller

    void InstallBindings(Engine::Container& container) const;
};

} // namespace Tarnwick
