#include "world/managers/WorldManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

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
    WorldInstance read = _world;
    if (!Engine::Json::FromJsonOverwrite(jsonSave, read, &error)) return false;
    _world = std::move(read);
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
