/*
 * Keeps a growable list of colours in the order they were added, parsing texts on the way in.
 */
#include "core/data/ColourPalette.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Random.h"

namespace Quillmere {

void ColourPalette::Add(std::string_view htmlColour) {
    // Parsing comes before the append, so a bad text throws with the palette unchanged.
    auto colour = Engine::Colour::TryParseHtmlString(htmlColour);
    if (!colour) throw std::invalid_argument(std::string(htmlColour) + " is not a valid colour.");
    _colours.push_back(*colour);
}

// Colours added before a bad text stay in the palette. No pointer may be null, because each
// becomes a string_view.
void ColourPalette::Add(std::span<const char* const> htmlColours) {
    for (const char* text : htmlColours)
        Add(std::string_view(text));
}

bool ColourPalette::Remove(Engine::Colour colour) {
    auto it = std::find(_colours.begin(), _colours.end(), colour);
    if (it == _colours.end()) return false;
    // Later colours move down one index and keep their order.
    _colours.erase(it);
    return true;
}

void ColourPalette::SetAlpha(float alpha) {
    for (auto& colour : _colours)
        colour.a = alpha;
}

Engine::Colour ColourPalette::GetRandom() const {
    // Without this check an empty palette would reach the draw with no valid index.
    if (_colours.empty()) throw std::logic_error("ColourPalette::GetRandom on an empty palette");
    return _colours[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_colours.size())))];
}

} // namespace Quillmere
