// Least form: an item effect is only logged; the icon that flies to the HUD comes later, completing it
// in place.
#pragma once
// The reward effects: an item's icon with its quantity flying from a world object to the HUD.

#include "core/data/QuantityTuple.h"

namespace Engine {
class SceneObject;
}

namespace Quillmere {

class EffectsManager {
public:
    // Logs "Item effect <id> x<n> from <object>"; `delay` is the wait in seconds before the flight.
    void CreateItemEffect(const Engine::SceneObject& spawn, const QuantityTuple& item, float delay = 0.0f);
};

} // namespace Quillmere
