/*
 * Handles a level that cannot start and readies the panel as a pop-up. The failure and the first
 * frame may come in either order: LevelFailed and Start each set their own flag and check the
 * other's, so whichever comes second hides the panel.
 */
#include "world/minigames/fruit/FruitGamePanel.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void FruitGamePanel::LevelFailed(const std::string& cause) {
    if (_failed) return;
    _failed = true;
    Engine::Log::Error(cause);
    if (_started) HideWithoutResult();
}

void FruitGamePanel::ConfigurePopUpData() {
    _popUpData->id = "FruitGamePanel";
    _popUpData->Priority = 2;
    _popUpData->SetPopUp(*this, Engine::Handle<Engine::HandleTarget>(this));
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation close) {
        // Stored before Show, so that the close continuation is in place once the panel is
        // showing.
        _onCloseAction = std::move(close);
        MinigameBase::Show(true);
    };
}

void FruitGamePanel::Start() {
    _started = true;
    if (_failed) HideWithoutResult();
}

void FruitGamePanel::HideWithoutResult() {
    if (Showing()) {
        Hide();
        return;
    }
    // Never shown: there is no transition to run, only the end of one.
    GetSceneObject().SetActive(false);
    OnHidden().Raise();
}

} // namespace Quillmere
