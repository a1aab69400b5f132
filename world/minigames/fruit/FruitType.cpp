/*
 * Translates fruit kinds between bit values, level data names, sprite names and juice colours, and
 * draws random ones. One table serves both name lookups: ParseFruitType searches all of it,
 * FruitSpriteName only the single kinds at its head. The colours sit in a separate switch, so a
 * new kind touches the table, the switch and FruitKindCount alike.
 */
#include "world/minigames/fruit/FruitType.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/base/Random.h"

namespace Quillmere {

namespace {

// The first FruitKindCount rows must be the single kinds, as FruitSpriteName looks no further; the
// groups follow them. The array size is written out and has to grow with a new row.
constexpr std::array<std::pair<std::string_view, FruitType>, 16> kNames{{
    {"Apple", FruitType::Apple},
    {"Banana", FruitType::Banana},
    {"Cabbage", FruitType::Cabbage},
    {"Orange", FruitType::Orange},
    {"Peach", FruitType::Peach},
    {"Pear", FruitType::Pear},
    {"Pineapple", FruitType::Pineapple},
    {"Pomegranate", FruitType::Pomegranate},
    {"Pumpkin", FruitType::Pumpkin},
    {"Raspberry", FruitType::Raspberry},
    {"Strawberry", FruitType::Strawberry},
    {"Tomato", FruitType::Tomato},
    {"Vegetable", FruitType::Vegetable},
    {"Berry", FruitType::Berry},
    {"Fruit", FruitType::Fruit},
    {"All", FruitType::All},
}};

constexpr Engine::Colour Red{0.8196079f, 0.2196079f, 0.2039216f};
constexpr Engine::Colour Yellow{0.9803922f, 0.8431373f, 0.04313726f};
constexpr Engine::Colour Green{0.5372549f, 0.7529413f, 0.345098f};
constexpr Engine::Colour Orange{0.9254903f, 0.5607843f, 0.1294118f};

} // namespace

std::optional<FruitType> ParseFruitType(std::string_view name) {
    // The match is exact and case-sensitive: "Berry" gives 512 | 1024 = 1536, "berry" gives
    // nothing. "None" has no row, so it is refused as well.
    for (const auto& [member, value] : kNames) {
        if (member == name) return value;
    }
    return std::nullopt;
}

std::string FruitSpriteName(FruitType kind) {
    for (int bit = 0; bit < FruitKindCount; ++bit) {
        if (kNames[static_cast<std::size_t>(bit)].second != kind) continue;
        std::string name(kNames[static_cast<std::size_t>(bit)].first);
        // tolower is undefined for negative values, hence the step through unsigned char.
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    return {};
}

Engine::Colour FruitJuiceColour(FruitType kind, Engine::Colour current) {
    switch (kind) {
    case FruitType::Apple:
    case FruitType::Pomegranate:
    case FruitType::Raspberry:
    case FruitType::Strawberry:
    case FruitType::Tomato:
        return Red;
    case FruitType::Banana:
    case FruitType::Pear:
    case FruitType::Pineapple:
        return Yellow;
    case FruitType::Cabbage:
        return Green;
    case FruitType::Orange:
    case FruitType::Peach:
    case FruitType::Pumpkin:
        return Orange;
    // Groups and None end here, since a combined value such as Berry (1536) equals no single case.
    default:
        return current;
    }
}

// Shifts 1 by a drawn bit number from 0 to 11: a draw of 3 gives 8, which is Orange.
FruitType DrawFruitKind() {
    // Bit 0 is a kind too: a level may need apples.
    return static_cast<FruitType>(1 << Engine::Random::Range(0, FruitKindCount));
}

} // namespace Quillmere
