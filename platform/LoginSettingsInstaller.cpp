/*
 * Hands LoginSettingsInstance to the container, so callers must fill it in beforehand.
 */
#include "platform/LoginSettingsInstaller.h"

namespace Tarnwick {

void LoginSettingsInstaller::InstallBindings(Engine::Container& container) const {
    container.BindValue<LoginSettings>(LoginSettingsInstance);
}

} // namespace Tarnwick
