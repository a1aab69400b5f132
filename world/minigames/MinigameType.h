#pragma once
// The minigames; each lives in a scene named exactly as its type.

#include <cstdint>
#include <string>

namespace Quillmere {

enum class MinigameType : std::int32_t { Cleaning = 0, FruitNinja = 1 };

// "Cleaning", "FruitNinja".
std::string MinigameSceneName(MinigameType type);

} // namespace Quillmere
