#include "world/managers/WorldManager.h"

#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

void WorldManager::InitialiseState() {
    Engine::Log::Info("Initializing world state");
    _world = WorldInstance{};
}

std::string WorldManager::ToJson() const {
    return Engine::Json::ToJson(_world);
}

bool WorldManager::FromJson(std::string_view jsonSave, std::string& error) {
    WorldInstance read = _world;
    if (!Engine::Json::FromJsonOverwrite(jsonSave, read, &error)) return false;
    _world = std::move(read);
    return true;
}

QuillmerePublicData WorldManager::GetGameSpecificData() const {
    return {_world.PlayerInstance.Level};
}

} // namespace Quillmere
