/*
 * Forwards the scene start's requests to the settings and tree managers and switches the AR
 * session's scene object on or off. The session is optional, and the requested state is recorded
 * even without one, so IsARSessionEnabled answers the last request and does not prove that a
 * session is running. Initialise must come before the two forwarding calls.
 */
#include "ui/framework/MainSceneWorld.h"

#include "engine/device/ar/ARSession.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/SettingsManager.h"
#include "world/managers/GameTreeManager.h"

namespace Quillmere {

void MainSceneWorld::Initialise(SettingsManager& settingsManager, GameTreeManager& gameTreeManager,
                                Engine::Optional<Engine::ARSession> arSession) {
    _settingsManager = &settingsManager;
    _gameTreeManager = &gameTreeManager;
    _arSession = arSession.Get();
}

void MainSceneWorld::SetARSessionEnabled(bool enabled) {
    _arSessionEnabled = enabled;
    if (_arSession) _arSession->GetSceneObject().SetActive(enabled);
}

bool MainSceneWorld::EnableARMode() const {
    return _settingsManager->EnableARMode();
}

void MainSceneWorld::LaunchStartTree() {
    _gameTreeManager->LaunchStartTree();
}

} // namespace Quillmere
