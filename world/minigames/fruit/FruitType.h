#pragma once
// The kinds of the fruit minigames, one bit each, with the groups the level data may name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Colour.h"

namespace Quillmere {

enum class FruitType : std::int32_t {
    None = 0,
    Apple = 1,
    Banana = 2,
    Cabbage = 4,
    Orange = 8,
    Peach = 16,
    Pear = 32,
    Pineapple = 64,
    Pomegranate = 128,
    Pumpkin = 256,
    Raspberry = 512,
    Strawberry = 1024,
    Tomato = 2048,
    Vegetable = Cabbage | Pumpkin,
    Berry = Raspberry | Strawberry,
    Fruit = ~Vegetable,
    All = -1,
};

constexpr int FruitKindCount = 12; // Apple to Tomato

constexpr FruitType operator|(FruitType a, FruitType b) {
    return static_cast<FruitType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool SharesKind(FruitType a, FruitType b) {
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

// A member's name ("Berry") as its value; nothing for a name that is no member.
std::optional<FruitType> ParseFruitType(std::string_view name);
// A single kind's name in lower case, which names its sprite ("banana"); empty for groups.
std::string FruitSpriteName(FruitType kind);
// The colour of a kind's juice; `current` for a value that is not a single kind.
Engine::Colour FruitJuiceColour(FruitType kind, Engine::Colour current);
// One of the twelve kinds, each equally likely.
FruitType DrawFruitKind();

} // namespace Quillmere
