/*
 * Fills a nested table of sound offsets, outer key the variant and inner key the state name joined
 * to that variant. Awake runs the build, and GetAudioShims then hands out the finished table by
 * reference. The build pairs 17 states with 3 variants, giving 51 entries, so a listed state is
 * present even when its offset is zero.
 */
#include "core/services/BirdAudioShims.h"

#include <array>

namespace Quillmere {

void BirdAudioShims::SetUpAudioShims() {
    static constexpr std::array kStates{"Singing",
                                        "Singing2",
                                        "Cautious",
                                        "Curious",
                                        "Playful",
                                        "Idle",
                                        "IdleLong",
                                        "Idle2",
                                        "TurnLeft",
                                        "TurnRight",
                                        "Shake",
                                        "FlappingWings",
                                        "FlappingWingsJump",
                                        "CleaningFeathers",
                                        "CleaningFeathers2",
                                        "Eating",
                                        "CleaningHead"};
    // Just the exceptions to zero. A key here takes effect only if it equals a generated state and
    // variant pair.
    static const Offsets kNonZero{{"Singing_B", 0.1f},
                                  {"IdleLong_B", 0.1f},
                                  {"Cautious_C", 0.4f},
                                  {"IdleLong_C", 0.3f},
                                  {"CleaningHead_C", 0.2f}};
    // Rebuilding destroys the inner maps, so references into them do not survive a second call.
    _audioShimsDict.clear();
    for (const char* variant : {"A", "B", "C"}) {
        Offsets& offsets = _audioShimsDict[variant];
        for (const char* state : kStates) {
            std::string key = std::string(state) + "_" + variant;
            auto special = kNonZero.find(key);
            // "Singing_B" is found and gets 0.1, while "Singing_A" is not and gets 0.
            offsets[key] = special == kNonZero.end() ? 0.0f : special->second;
        }
    }
}

} // namespace Quillmere
