#pragma once
// Built-in pictures for the inline sprite glyphs that have no art yet, drawn in code so that a price
// reads as one: "coin" (a gold coin), "feather" (a blue feather), "lock" (a padlock) and "unknown" (a
// grey disc with a question mark). Each is a square sprite of kPixels with soft edges on clear.

#include <memory>
#include <string_view>

namespace Engine {

class Sprite;

class PlaceholderGlyphs {
public:
    static constexpr int kPixels = 64;

    // A newly drawn picture of `id`; null for an id that has none.
    static std::shared_ptr<const Sprite> Draw(std::string_view id);
};

} // namespace Engine
