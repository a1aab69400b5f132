#pragma once
// The levels of a fruit minigame, read from its text resource in "Data" (FNGameData, FDGameData). The
// two games name their target differently ("numFruitToCut", "numFruitToCatch"); the rest is shared.

#include <string>
#include <variant>
#include <vector>

#include "world/minigames/fruit/FruitType.h"

namespace Quillmere {

struct FruitLevel {
    std::string id;
    int numFruitNeeded = 0;
    int numErrorsAllowed = 0; // in the data; the rules always allow three wrong fruit
    float timeLimit = 0.0f;
    std::vector<std::string> fruitsNeeded; // FruitType member names
    float timeBetweenSpawns = 0.0f;
    float burstChance = 0.0f;
};

class FruitLevelData {
public:
    FruitLevelData(std::string resourceName, std::string targetKey)
        : _resourceName(std::move(resourceName)), _targetKey(std::move(targetKey)) {}

    // The level `id` from the resource, with the kinds it needs; or the one reason it cannot be played
    // (no file, unreadable text, no such level, a name that is no FruitType).
    struct Start {
        FruitLevel level;
        FruitType needed = FruitType::None;
    };
    std::variant<Start, std::string> LoadLevel(const std::string& id) const;

private:
    // Reads the levels of a resource's text; false when it is not the level file.
    bool ParseLevels(const std::string& text, std::vector<FruitLevel>& levels) const;

    std::string _resourceName;
    std::string _targetKey;
};

} // namespace Quillmere
