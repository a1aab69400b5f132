/*
 * Keeps the device-local photo list and guards the save file with a validity flag and a version
 * number. Loading decides whether the record is valid, and saving refuses while it is not, so a
 * file rejected for its version is not overwritten by a later save. Photos are shared pointers,
 * compared by identity when added or removed and by full id when looked up.
 */
#include "core/data/LocalSaveInstance.h"

#include <algorithm>

#include "core/data/DeviceRecordFile.h"
#include "core/data/GameConstants.h"
#include "engine/base/Log.h"

namespace Quillmere {

std::shared_ptr<SavedPhotoInstance>
SavedPhotoInstanceProvider::AddInstance(std::shared_ptr<SavedPhotoInstance> photo) {
    if (photo && std::find(Items.begin(), Items.end(), photo) == Items.end()) Items.push_back(photo);
    return photo;
}

std::shared_ptr<SavedPhotoInstance>
SavedPhotoInstanceProvider::RemoveInstance(std::shared_ptr<SavedPhotoInstance> photo) {
    auto it = std::find(Items.begin(), Items.end(), photo);
    if (it != Items.end()) Items.erase(it);
    return photo;
}

std::shared_ptr<SavedPhotoInstance>
SavedPhotoInstanceProvider::GetInstanceByFullID(std::string_view fullId) const {
    for (const auto& photo : Items) {
        if (photo && photo->FullID == fullId) return photo;
    }
    return nullptr;
}

bool LocalSaveInstance::SaveState() {
    if (!DataValid) {
        Engine::Log::Warning("Data invalid, save disabled!");
        return false;
    }
    // A record that was never saved has version 0 and must be stamped before writing, or the next
    // load would reject it as too old.
    if (SaveVersion <= 0) SaveVersion = SAVE_VERSION_SPEC;
    return DeviceRecordFile::Save(GameConstants::GetLocalSavePath(), *this);
}

bool LocalSaveInstance::LoadState() {
    const auto path = GameConstants::GetLocalSavePath();
    // Clears an invalid mark left by an earlier load; otherwise an unreadable file would leave
    // saving blocked.
    if (Engine::Files::Exists(path)) DataValid = true; // a missing file leaves the record as it is
    switch (DeviceRecordFile::Load(path, *this)) {
    case DeviceRecordFile::LoadOutcome::Missing:
    case DeviceRecordFile::LoadOutcome::Corrupt:
        return false;
    case DeviceRecordFile::LoadOutcome::Loaded:
        break;
    }
    if (SaveVersion < SAVE_VERSION_SPEC) {
        Engine::Log::Warning("Save data version (" + std::to_string(SaveVersion) +
                             ") less than required version (" + std::to_string(SAVE_VERSION_SPEC) +
                             "), resetting data");
        DataValid = false;
        return false;
    }
    return DataValid;
}

} // namespace Quillmere
