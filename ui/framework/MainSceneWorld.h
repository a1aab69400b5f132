// Least form: the AR tracking session's switch is only kept, since this machine has no AR tracking; completed
// in place later.
#pragma once
// What the main scene's start reaches of the world and the settings: the stored AR-mode choice, the
// start tree and the AR tracking session.

#include "core/ports/IMainSceneWorld.h"

namespace Quillmere {

class GameTreeManager;
class SettingsManager;

class MainSceneWorld : public IMainSceneWorld {
public:
    // Injected.
    void Initialise(SettingsManager& settingsManager, GameTreeManager& gameTreeManager);

    bool EnableARMode() const override;
    void LaunchStartTree() override;
    void SetARSessionEnabled(bool enabled) override { _arSessionEnabled = enabled; }
    bool IsARSessionEnabled() const { return _arSessionEnabled; }

private:
    SettingsManager* _settingsManager = nullptr;
    GameTreeManager* _gameTreeManager = nullptr;
    bool _arSessionEnabled = false;
};

} // namespace Quillmere
