#pragma once
// The kinds of attention marker and the icon each shows.

#include <cstdint>
#include <string>

namespace Quillmere {

enum class AttentionMarkerType : std::int32_t {
    PlaceNest = 0,
    PlantFood = 1,
    FeedBird = 2,
    SleepBird = 3,
    WakeBird = 4,
    CheckInBird = 5,
    AmenityBird = 6,
    AmenitySlot = 7,
    CheckOutBird = 8,
    CleanNest = 9,
    Harvest = 10,
    CollectDebris = 11,
    Customisation = 12,
};

// The icon id of the kind; Customisation and any value outside 0 to 11 show "_I_radial_question".
std::string AttentionMarkerIcon(AttentionMarkerType type);
// The kind's name ("PlaceNest"); a value without a name is written as its number.
std::string AttentionMarkerName(AttentionMarkerType type);

} // namespace Quillmere
