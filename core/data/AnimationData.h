#pragma once
// The animation clips that bird animators pick from, per animation state.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quillmere {

enum class BirdAnimationState : std::int32_t {
    Idle = 0,
    Cleaning = 1,
    Attention = 2,
    Eating = 3,
    Sleepy = 4,
    Sleeping = 5,
    Wake = 6,
};

class AnimationData {
public:
    // A clip listed several times is that many entries; Wake has no entry.
    static const std::map<BirdAnimationState, std::vector<std::string>>& RandomAnimationPools();
};

} // namespace Quillmere
