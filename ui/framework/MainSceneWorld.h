#pragma once
// What the main scene's start reaches of the world and the settings: the stored AR-mode choice, the
// start tree and the AR tracking session (the scene's "AR Session" object, switched on and off).

#include "core/ports/IMainSceneWorld.h"
#include "engine/di/Optional.h"

namespace Engine {
class ARSession;
}

namespace Quillmere {

class GameTreeManager;
class SettingsManager;

class MainSceneWorld : public IMainSceneWorld {
public:
    // Injected.
    void Initialise(SettingsManager& settingsManager, GameTreeManager& gameTreeManager,
                    Engine::Optional<Engine::ARSession> arSession);

    bool EnableARMode() const override;
    void LaunchStartTree() override;
    void SetARSessionEnabled(bool enabled) override;
    bool IsARSessionEnabled() const { return _arSessionEnabled; }

private:
    SettingsManager* _settingsManager = nullptr;
    GameTreeManager* _gameTreeManager = nullptr;
    Engine::ARSession* _arSession = nullptr;
    bool _arSessionEnabled = false;
};

} // namespace Quillmere
