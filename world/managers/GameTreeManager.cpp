#include "world/managers/GameTreeManager.h"

#include "engine/base/Log.h"

namespace Quillmere {

void GameTreeManager::LaunchStartTree() {
    Engine::Log::Info("LaunchStartTree");
    _launched = true;
}

} // namespace Quillmere
