/*
 * Guards the settings file with DataValid: a record marked false is never written.
 */
#include "core/data/SettingsData.h"

#include "core/data/DeviceRecordFile.h"
#include "core/data/GameConstants.h"
#include "engine/base/Log.h"

namespace Quillmere {

bool SettingsData::SaveState() {
    if (!DataValid) {
        Engine::Log::Warning("Data invalid, save disabled!");
        return false;
    }
    const auto path = GameConstants::GetSettingsSavePath();
    if (!DeviceRecordFile::Save(path, *this)) return false;
    Engine::Log::Info("Saved state to " + path.string());
    return true;
}

bool SettingsData::LoadState() {
    const auto path = GameConstants::GetSettingsSavePath();
    if (Engine::Files::Exists(path)) DataValid = true; // a missing file leaves the record as it is
    // DataValid is tested after Load returns, so a false read from the file makes the result false
    // even though the line above had just set it true.
    return DeviceRecordFile::Load(path, *this) == DeviceRecordFile::LoadOutcome::Loaded && DataValid;
}

} // namespace Quillmere
