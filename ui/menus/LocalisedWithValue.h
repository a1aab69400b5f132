#pragma once
// A localised text followed directly by a value ("LEVEL" and 4, "PURCHASEAVAIL" and 01:30). The texts
// of this content carry a "[0]" slot for the value ("Level [0]"): such a text takes the value there
// instead, so that the slot never shows.

#include <cmath>
#include <string>
#include <string_view>

#include "core/content/LocalisationManager.h"

namespace Quillmere {

inline std::string LocalisedWithValue(const LocalisationManager& localisationManager, std::string_view id,
                                      const std::string& value) {
    const std::string text = localisationManager.GetStringByID(id);
    if (text.find("[0]") != std::string::npos) return localisationManager.GetStringByID(id, {value});
    return text + value;
}

// The text of a level lock: "LEVEL" with the level rounded to the nearest whole number, halves going to
// the even neighbour as the economy rounds.
inline std::string LevelLockText(const LocalisationManager& localisationManager, float levelUnlocked) {
    return LocalisedWithValue(localisationManager, "LEVEL",
                              std::to_string(static_cast<long long>(std::nearbyint(levelUnlocked))));
}

} // namespace Quillmere
