#pragma once
// Owns the device-only save record of photos ("LocalSave.json") for the main scene; the record is
// created on first use.

#include <optional>

#include "core/data/LocalSaveInstance.h"

namespace Quillmere {

class LocalSaveManager {
public:
    std::optional<Quillmere::LocalSaveInstance> LocalSaveInstance;

    void InitialiseState();
    bool SaveState();
    bool LoadState();

    // These need a record: call LoadState, SaveState or InitialiseState first (std::logic_error).
    void SetDataValid(bool valid);
    bool ShouldResetStateOnLoad() const;
    void SetResetStateOnLoad(bool flag);

private:
    Quillmere::LocalSaveInstance& Record();
    const Quillmere::LocalSaveInstance& Record() const;
};

} // namespace Quillmere
