#include "world/managers/WorldManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {
namespace {

// A saved world read by the game must be whole. Without its save header or its player record the
// defaults would be saved over the player's own; the lists may be missing from older worlds, which had
// none of them. No section is ever written as null.
struct WholeWorld : WorldInstance {
    static constexpr std::array<std::string_view, 2> RequiredKeys{"SaveInformationInstance",
                                                                  "PlayerInstance"};
    static constexpr bool RefusesNullFields = true;
};

} // namespace

void WorldManager::InitialiseState() {
    Engine::Log::Info("Initializing world state");
    _world = WorldInstance{};
}

std::string WorldManager::ToJson() const {
    std::string text = Engine::Json::ToJson(_world);
    Engine::Log::Info("WorldInstance converted to: " + std::to_string(text.size()) + " characters");
    return text;
}

bool WorldManager::FromJson(std::string_view jsonSave, std::string& error) {
    // Into a new record: what the text leaves out must not keep the values of the world in memory.
    WholeWorld read;
    if (!Engine::Json::FromJsonOverwrite(jsonSave, read, &error)) return false;
    _world = std::move(static_cast<WorldInstance&>(read));
    return true;
}

bool WorldManager::IsBirdDiscovered(std::string_view birdID) const {
    const auto& discovered = _world.PlayerInstance.DiscoveredBirds;
    return std::find(discovered.begin(), discovered.end(), birdID) != discovered.end();
}

QuillmerePublicData WorldManager::GetGameSpecificData() const {
    return {_world.PlayerInstance.Level};
}

} // namespace Quillmere
