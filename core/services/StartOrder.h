#pragma once
// Priorities of the ordered start; lower runs earlier. Any integer is accepted at registration.

#include <cstdint>

namespace Quillmere {

enum class StartOrder : std::int32_t {
    SoFirst = -1,
    Normal = 0,
    FurnitureEntityManager = 1,
    PlantEntityManager = 1,
    BirdEntityManager = 2,
    TutorialManager = 3,
    VideoAdManager = 4,
    MinigameManager = 10,
    TaskManager = 11,
    EventsManager = 12,
    SoLast = 10000,
};

} // namespace Quillmere
