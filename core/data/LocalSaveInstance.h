#pragma once
// The device-local save ("LocalSave.json"): the list of photos the player has saved, and the ids of
// the support mails already paid out on this device.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace Quillmere {

struct SavedPhotoInstance {
    std::string FullID; // unique id, the key of lookups
    std::string PhotoID;
    std::string FileLocation;
    std::int32_t Width = 0; // pixels
    std::int32_t Height = 0;
    std::vector<std::string> BirdIDs; // species in the photo

    ROOSTEL_RECORD(SavedPhotoInstance, FullID, PhotoID, FileLocation, Width, Height, BirdIDs)
};

struct SavedPhotoInstanceProvider {
    std::vector<std::shared_ptr<SavedPhotoInstance>> Items;

    // Appends unless that very object is listed; answers the argument.
    std::shared_ptr<SavedPhotoInstance> AddInstance(std::shared_ptr<SavedPhotoInstance> photo);
    // Removes the first occurrence; answers the argument.
    std::shared_ptr<SavedPhotoInstance> RemoveInstance(std::shared_ptr<SavedPhotoInstance> photo);
    std::vector<std::shared_ptr<SavedPhotoInstance>>& GetAllItems() { return Items; }
    std::shared_ptr<SavedPhotoInstance> GetInstanceByFullID(std::string_view fullId) const;

    ROOSTEL_RECORD(SavedPhotoInstanceProvider, Items)
};

struct LocalSaveInstance {
    static constexpr std::int64_t SAVE_VERSION_SPEC = 1;

    Quillmere::SavedPhotoInstanceProvider SavedPhotoInstanceProvider;
    bool DataValid = true; // false blocks saving
    bool ShouldResetStateOnLoad = false;
    std::int64_t SaveVersion = 0;          // 1 once saved
    std::vector<std::int32_t> PaidMailIds; // kept across runs, so a mail is never paid twice

    // Saving and loading "LocalSave.json" in the persistent data folder. A record marked invalid refuses to
    // save ("Data invalid, save disabled!"); a file below version 1 loads as invalid. An unreadable file is
    // kept aside and the record starts from defaults (valid), so photos saved later are kept.
    bool SaveState();
    bool LoadState();

    ROOSTEL_RECORD(LocalSaveInstance, SavedPhotoInstanceProvider, DataValid, ShouldResetStateOnLoad,
                   SaveVersion, PaidMailIds)
};

} // namespace Quillmere
