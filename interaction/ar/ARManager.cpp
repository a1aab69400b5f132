#include "interaction/ar/ARManager.h"

#include "ui/framework/SettingsManager.h"

namespace Quillmere {

bool ARManager::IsARModeOn() const {
    return _settingsManager && _settingsManager->EnableARMode();
}

} // namespace Quillmere
