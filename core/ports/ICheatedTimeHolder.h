#pragma once
// Port: implemented by WorldManager (world/managers); test double: HeldWorld (TimeManagerTest).
// What the game clock needs of the world record holder: the debug time offset saved with the current
// world's player record (PlayerInstance::TimeCheated). The world holder implements it.

#include <cstdint>

namespace Quillmere {

class ICheatedTimeHolder {
public:
    virtual ~ICheatedTimeHolder() = default;

    // 0 when no world or no player record is held.
    virtual std::int64_t GetCheatedTime() const = 0;
    // Needs a held world with a player record.
    virtual void SetCheatedTime(std::int64_t seconds) = 0;
};

} // namespace Quillmere
