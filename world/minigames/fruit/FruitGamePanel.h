#pragma once
// The panel of a fruit minigame scene. It may be shown once its level has started; a level that
// cannot start leaves it hidden without a result, so that the host unloads the scene.

#include <string>

#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"
#include "world/minigames/MinigameBase.h"

namespace Quillmere {

class FruitGamePanel : public MinigameBase {
public:
    void LevelStarted() { SetInitialized(true); }
    // Logs the cause once and hides the panel without a result: at once when the panel has woken, else
    // on its first frame, after the host has listened to it.
    void LevelFailed(const std::string& cause);

    // Shown directly by the host, never queued; queued, it would show as soon as its turn comes.
    void ConfigurePopUpData() override;

protected:
    void Start() override;

private:
    void HideWithoutResult();

    bool _started = false;
    bool _failed = false;
};

} // namespace Quillmere
