// Least form: record, flags, JSON, public data and cheated time for the start-up; the world's instance lists
// come later, completing it in place.
#pragma once
// The world record holder: the saved world held for the running game, read and written whole by the
// persistence and the error reports.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/AuxiliaryData.h"
#include "core/data/WorldInstance.h"
#include "core/ports/ICheatedTimeHolder.h"
#include "core/ports/IWorldRecordHolder.h"
#include "platform/IWorldManager.h"

namespace Quillmere {

class WorldManager : public Tarnwick::IWorldManager<QuillmerePublicData>,
                     public IWorldRecordHolder,
                     public ICheatedTimeHolder {
public:
    // The held record
    WorldInstance& GetWorldInstance() override { return _world; }
    const WorldInstance& GetWorldInstance() const override { return _world; }
    PlayerInstance& GetPlayerInstance() { return _world.PlayerInstance; }

    // Save information of the held record
    bool DataValid() const override { return _world.DataValid(); }
    void SetDataValid(bool valid) override { _world.SetDataValid(valid); }
    bool ResetStateOnLoad() const override { return _world.ShouldResetStateOnLoad(); }
    void SetResetStateOnLoad(bool value) override { _world.SetShouldResetStateOnLoad(value); }
    bool IsNewSave() const override { return _world.IsNewSave(); }
    void SetIsNewSave(bool value) override { _world.SetIsNewSave(value); }
    std::int64_t SaveVersion() const override { return _world.SaveVersion(); }
    void SetSaveVersion(std::int64_t version) override { _world.SetSaveVersion(version); }

    // Logs "Initializing world state" and replaces the held record by a default one.
    void InitialiseState() override;

    // Compact JSON of the held record. Reading overwrites the keys present and keeps the rest; text
    // that is not a record leaves the held one untouched and answers false with the reason.
    std::string ToJson() const override;
    bool FromJson(std::string_view jsonSave, std::string& error) override;

    QuillmerePublicData GetGameSpecificData() const override;

    // The player's cheated seconds (the game clock's offset).
    std::int64_t GetCheatedTime() const override { return _world.PlayerInstance.TimeCheated; }
    void SetCheatedTime(std::int64_t seconds) override { _world.PlayerInstance.TimeCheated = seconds; }

private:
    WorldInstance _world;
};

} // namespace Quillmere
