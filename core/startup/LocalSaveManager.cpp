/*
 * Passes loading and saving on to one optional record, creating it if either is asked for first.
 * The flag accessors go through Record instead, which throws std::logic_error while there is no
 * record.
 */
#include "core/startup/LocalSaveManager.h"

#include <stdexcept>

namespace Quillmere {

void LocalSaveManager::InitialiseState() {
    // Replaces a record that already exists, so a repeated call drops its unsaved contents.
    LocalSaveInstance.emplace();
    LocalSaveInstance->ShouldResetStateOnLoad = false;
}

bool LocalSaveManager::SaveState() {
    if (!LocalSaveInstance) InitialiseState();
    return LocalSaveInstance->SaveState();
}

bool LocalSaveManager::LoadState() {
    if (!LocalSaveInstance) InitialiseState();
    return LocalSaveInstance->LoadState();
}

void LocalSaveManager::SetDataValid(bool valid) {
    Record().DataValid = valid;
}
bool LocalSaveManager::ShouldResetStateOnLoad() const {
    return Record().ShouldResetStateOnLoad;
}
void LocalSaveManager::SetResetStateOnLoad(bool flag) {
    Record().ShouldResetStateOnLoad = flag;
}

LocalSaveInstance& LocalSaveManager::Record() {
    if (!LocalSaveInstance)
        throw std::logic_error("LocalSaveManager has no record: load, save or initialise first");
    return *LocalSaveInstance;
}
const LocalSaveInstance& LocalSaveManager::Record() const {
    // The cast lets both overloads share one check; nothing is modified.
    return const_cast<LocalSaveManager*>(this)->Record();
}

} // namespace Quillmere
