/*
 * Finds one playable level in a level file, or says why there is none. LoadLevel reads the text,
 * ParseLevels turns its entries into FruitLevels, and LoadLevel then looks up the id and folds the
 * fruit names into one bit mask. A single malformed entry refuses the whole file, even when the
 * wanted level is well formed. Nothing is cached: each call reads the file again.
 */
#include "world/minigames/fruit/FruitLevelData.h"

#include <algorithm>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

namespace {

using Engine::Json::Value;

// A missing or null key gives the type's zero or empty value, so optional keys need no check by
// the caller. A value that cannot be converted throws from get, which ParseLevels catches.
template <class T> T Field(const Value& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return T{};
    return found->get<T>();
}

} // namespace

bool FruitLevelData::ParseLevels(const std::string& text, std::vector<FruitLevel>& levels) const {
    // With exceptions turned off, broken text comes back as a discarded value, which is no object
    // and so fails the next check.
    const Value root = Value::parse(text, nullptr, false);
    if (!root.is_object()) return false;
    const auto data = root.find("gameData");
    // An object without this key counts as a file with no levels, so LoadLevel reports a missing
    // level and not a broken file.
    if (data == root.end()) return true;
    if (!data->is_array()) return false;
    try {
        for (const Value& entry : *data) {
            if (!entry.is_object()) return false;
            FruitLevel level;
            level.id = Field<std::string>(entry, "id");
            level.numFruitNeeded = Field<int>(entry, _targetKey.c_str());
            level.numErrorsAllowed = Field<int>(entry, "numErrorsAllowed");
            level.timeLimit = Field<float>(entry, "timeLimit");
            level.fruitsNeeded = Field<std::vector<std::string>>(entry, "fruitsNeeded");
            level.timeBetweenSpawns = Field<float>(entry, "timeBetweenSpawns");
            level.burstChance = Field<float>(entry, "burstChance");
            levels.push_back(std::move(level));
        }
    } catch (const Value::exception&) {
        return false; // a value of the wrong type
    }
    return true;
}

std::variant<FruitLevelData::Start, std::string> FruitLevelData::LoadLevel(const std::string& id) const {
    const auto text =
        Engine::Files::ReadText(Engine::AppFolders::ResourcesPath() / "Data" / (_resourceName + ".json"));
    std::vector<FruitLevel> levels;
    if (!text || !ParseLevels(*text, levels)) {
        return "CRITICAL ERROR: " + _resourceName +
               " file failed to deserialise, check the data and try again.";
    }
    // When an id occurs twice, the first entry in the file wins.
    auto found = std::find_if(levels.begin(), levels.end(), [&](const FruitLevel& l) { return l.id == id; });
    if (found == levels.end()) return _resourceName + " has no level \"" + id + "\"";
    Start start{*found, FruitType::None};
    for (const std::string& name : found->fruitsNeeded) {
        const auto kind = ParseFruitType(name);
        if (!kind) {
            return _resourceName + " level \"" + id + "\" needs \"" + name + "\", which is no FruitType";
        }
        // Kinds and groups combine by bits: "Apple" and "Berry" give 1 | 1536 = 1537. An empty
        // list leaves None.
        start.needed = start.needed | *kind;
    }
    return start;
}

} // namespace Quillmere
