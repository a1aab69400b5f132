#pragma once
// A list of colours, filled from colours or HTML colour texts, with a uniform random pick.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Colour.h"

namespace Quillmere {

class ColourPalette {
public:
    // Access (index 0 to Count() - 1) and iteration in list order.
    Engine::Colour& operator[](std::size_t index) { return _colours.at(index); }
    const Engine::Colour& operator[](std::size_t index) const { return _colours.at(index); }
    std::size_t Count() const { return _colours.size(); }
    auto begin() const { return _colours.begin(); }
    auto end() const { return _colours.end(); }

    // Adding. Text that is not an HTML colour throws std::invalid_argument with the text followed by
    // " is not a valid colour."; a list stops at its first bad text.
    void Add(Engine::Colour colour) { _colours.push_back(colour); }
    void Add(std::string_view htmlColour);
    void Add(std::span<const char* const> htmlColours);
    // Removes the first equal colour.
    bool Remove(Engine::Colour colour);

    // Replaces every alpha, keeping r, g and b.
    void SetAlpha(float alpha);
    // Uniform over the list; the palette must not be empty.
    Engine::Colour GetRandom() const;
    ColourPalette Copy() const { return *this; }

private:
    std::vector<Engine::Colour> _colours;
};

} // namespace Quillmere
