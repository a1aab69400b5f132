/*
 * Turns a marker kind into its icon id or its name by using the enum's number as a position in a
 * fixed table. Both functions check the range first and return a fallback string instead of
 * reading past the table.
 */
#include "ui/effects/AttentionMarkerType.h"

#include <array>

namespace Quillmere {

std::string AttentionMarkerIcon(AttentionMarkerType type) {
    // The order must follow the enum's values. There is one entry fewer than in the names below,
    // so value 12 has a name but takes the fallback icon.
    static constexpr std::array<const char*, 12> icons = {
        "_I_attention_nest",     "_I_attention_seeds",   "_I_attention_eat",      "_I_attention_sleep",
        "_I_attention_wake",     "_I_attention_checkin", "_I_attention_bathbird", "_I_attention_bath",
        "_I_attention_checkout", "_I_cleaning",          "_I_attention_harvest",  "_I_attention_pile",
    };
    const auto index = static_cast<std::int32_t>(type);
    // The comparison is signed, so -1 is caught here before the cast would turn it into a huge
    // index.
    if (index < 0 || index >= static_cast<std::int32_t>(icons.size())) return "_I_radial_question";
    return icons[static_cast<std::size_t>(index)];
}

std::string AttentionMarkerName(AttentionMarkerType type) {
    static constexpr std::array<const char*, 13> names = {
        "PlaceNest",   "PlantFood",     "FeedBird",      "SleepBird",    "WakeBird",
        "CheckInBird", "AmenityBird",   "AmenitySlot",   "CheckOutBird", "CleanNest",
        "Harvest",     "CollectDebris", "Customisation",
    };
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(names.size())) return std::to_string(index);
    return names[static_cast<std::size_t>(index)];
}

} // namespace Quillmere
