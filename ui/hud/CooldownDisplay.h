#pragma once
// What the status timers show of a cooldown: the time left as "mm:ss" and the share already spent.

#include <cstdint>
#include <string>

namespace Quillmere {

class CooldownDisplay {
public:
    // Total minutes and seconds, each at least two digits: 59 s "00:59", 3725 s "62:05"; negative as 0.
    // Every "{0:00}:{1:00}" timer text goes through it, so that no timer drops the hours.
    static std::string Text(std::int64_t secondsRemaining);
    // 1 - remaining / cooldown, in 0..1; a cooldown of 0 has nothing left to wait, so 1.
    static float FillAmount(std::int64_t secondsRemaining, std::int64_t cooldown);
};

} // namespace Quillmere
