/*
 * Answers from a local settings object that is dropped on return.
 */
#include "core/composition/ARModeSetting.h"

#include "core/data/SettingsData.h"

namespace Quillmere {

bool ARModeSetting::IsEnabled() {
    SettingsData settings;
    settings.LoadState();
    return settings.EnableARMode;
}

} // namespace Quillmere
