/*
 * Gives the scene name, with Cleaning for every value except FruitNinja.
 */
#include "world/minigames/MinigameType.h"

namespace Quillmere {

std::string MinigameSceneName(MinigameType type) {
    return type == MinigameType::FruitNinja ? "FruitNinja" : "Cleaning";
}

} // namespace Quillmere
