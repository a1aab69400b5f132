#pragma once
// The placeholder pictures: a square in a colour taken from the id's digest, so placeholders tell
// apart, with an item's id written on it; the coin and the feather for the two currencies; and for the
// icons that are shown tinted (markers, radial menus) the icon's word whole in letters on a clear
// ground, dark enough to read on white, since a tinted square would look the same for every kind.

#include <optional>
#include <string>

namespace Quillmere::PlaceholderArt {

// The word a tinted icon shows ("_I_attention_nest" is "NEST"); none for other ids.
std::optional<std::string> IconLabel(const std::string& id);
// PNG bytes for the id: its label in letters when it has one, else the square; empty on failure.
std::string Png(const std::string& id);

} // namespace Quillmere::PlaceholderArt
