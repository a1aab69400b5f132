#include "ui/framework/MainSceneWorld.h"

#include "ui/framework/SettingsManager.h"
#include "world/managers/GameTreeManager.h"

namespace Quillmere {

void MainSceneWorld::Initialise(SettingsManager& settingsManager, GameTreeManager& gameTreeManager) {
    _settingsManager = &settingsManager;
    _gameTreeManager = &gameTreeManager;
}

bool MainSceneWorld::EnableARMode() const {
    return _settingsManager->EnableARMode();
}

void MainSceneWorld::LaunchStartTree() {
    _gameTreeManager->LaunchStartTree();
}

} // namespace Quillmere
