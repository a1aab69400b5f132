#pragma once
// The game clock: whole UTC seconds plus the debug offset saved with the player's record, so that a
// time skip made by the debug menus applies to every timer and survives saving and reloading.

#include <chrono>
#include <cstdint>
#include <string>

#include "core/ports/ICheatedTimeHolder.h"

namespace Quillmere {

class TimeManager {
public:
    static constexpr std::int64_t BLOCK_LENGTH = 3600; // seconds added by CheatTimeBlock

    TimeManager() = default;
    ~TimeManager(); // forgets the class-wide world holder when it is the one this instance set
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;

    // Injected: the world holder becomes the source of the offset for every caller of the clock,
    // and new player records take their start time from this clock.
    void Initialise(ICheatedTimeHolder& cheatedTimeHolder);

    // The clock. Before any instance is injected, or without a world, there is no offset.
    static std::int64_t GetCurrentTimeStamp();
    static std::int64_t GetCurrentTimeStampNotCheated(); // the minigames' timers
    // Game-clock seconds since `stamp`; a stamp ahead of the clock becomes now (Engine::UtcClock::
    // ElapsedSince), so every timer starts its wait over rather than waiting for the clock.
    static std::int64_t SecondsSince(std::int64_t& stamp);

    // Debug time skips; they need a held world with a player record.
    void CheatTimeBlock(); // one hour
    void CheatTime(std::int64_t seconds);

    // "[d:]hh:mm[:ss]", the day count only when there is at least one whole day.
    static std::string GetTimeString(std::chrono::seconds time, bool includeSeconds);

private:
    static inline ICheatedTimeHolder* _worldManager = nullptr; // class-wide, set by the first injection
    ICheatedTimeHolder* _injectedWith = nullptr;
};

} // namespace Quillmere
