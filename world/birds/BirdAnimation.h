/*
 * Lets one animation be held as an enum value, a plain number or the text that the controller and
 * the clip messages use. Going from value to text indexes a name table, and going from text to
 * value searches that table and casts the position found. Both ways work only while the enum and
 * the table keep the same order.
 */
#pragma once
// The animations of a bird's rig: each name is a state, a trigger and a clip of the bird's animator
// controller.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quillmere {

// The values run from 0 to 20 without a gap because each is a position in BirdAnimationNames. A
// new value needs its name at the same position in the table.
enum class BirdAnimation : std::int32_t {
    IdleLong = 0,
    Idle = 1,
    Idle2 = 2,
    FlappingWings = 3,
    Shake = 4,
    FlappingWingsJump = 5,
    Cautious = 6,
    CleaningFeathers = 7,
    CleaningFeathers2 = 8,
    Eating = 9,
    Curious = 10,
    CleaningHead = 11,
    Singing = 12,
    Playful = 13,
    Singing2 = 14,
    Yawn = 15,
    Sleepy = 16,
    SleepIn = 17,
    Wake = 18,
    TakeOff = 19,
    Land = 20,
};

// The fixed size rejects a surplus name at compile time, but one too few still compiles and leaves
// an empty text as the last entry.
inline constexpr std::array<std::string_view, 21> BirdAnimationNames = {"IdleLong",
                                                                        "Idle",
                                                                        "Idle2",
                                                                        "FlappingWings",
                                                                        "Shake",
                                                                        "FlappingWingsJump",
                                                                        "Cautious",
                                                                        "CleaningFeathers",
                                                                        "CleaningFeathers2",
                                                                        "Eating",
                                                                        "Curious",
                                                                        "CleaningHead",
                                                                        "Singing",
                                                                        "Playful",
                                                                        "Singing2",
                                                                        "Yawn",
                                                                        "Sleepy",
                                                                        "SleepIn",
                                                                        "Wake",
                                                                        "TakeOff",
                                                                        "Land"};

// Takes declared values only, as the index is not checked at run time: Eating is 9, and entry 9 is
// "Eating".
constexpr std::string_view BirdAnimationName(BirdAnimation animation) {
    return BirdAnimationNames[static_cast<std::size_t>(animation)];
}

// None for a text that names no animation.
constexpr std::optional<BirdAnimation> ParseBirdAnimation(std::string_view name) {
    // The match is exact, including case: "Land" is found at 20, while "land" reaches the end and
    // gives none.
    for (std::size_t i = 0; i < BirdAnimationNames.size(); ++i) {
        if (BirdAnimationNames[i] == name) return static_cast<BirdAnimation>(i);
    }
    return std::nullopt;
}

} // namespace Quillmere
