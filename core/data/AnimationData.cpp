/*
 * Holds the built-in table of clip names per animation state and hands out one shared read-only
 * copy.
 */
#include "core/data/AnimationData.h"

namespace Quillmere {

const std::map<BirdAnimationState, std::vector<std::string>>& AnimationData::RandomAnimationPools() {
    // Built on the first call and kept for the program's life. Sleepy has seven entries, six of
    // them alike, so a uniform pick by index yields "Yawn" one time in seven.
    static const std::map<BirdAnimationState, std::vector<std::string>> pools{
        {BirdAnimationState::Idle,
         {"IdleLong", "Idle", "Idle2", "Curious", "Cautious", "Playful", "FlappingWings", "Singing",
          "Singing2"}},
        {BirdAnimationState::Cleaning, {"CleaningHead", "CleaningFeathers", "CleaningFeathers2", "Shake"}},
        {BirdAnimationState::Eating, {"Eating"}},
        {BirdAnimationState::Attention, {"FlappingWingsJump"}},
        {BirdAnimationState::Sleeping, {"SleepIdle"}},
        {BirdAnimationState::Sleepy, {"Sleepy", "Sleepy", "Sleepy", "Sleepy", "Sleepy", "Sleepy", "Yawn"}},
    };
    return pools;
}

} // namespace Quillmere
