/*
 * Connects the welcome popup to the end of loading and to its own hiding; Initialise has to run
 * first, because both handlers use the managers it stores.
 */
#include "ui/screens/WelcomePanel.h"

#include "core/startup/SplashScreenLoader.h"
#include "ui/framework/UIManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void WelcomePanel::Initialise(UIManager& uiManager, WorldManager& worldManager,
                              SplashScreenLoader& splashScreenLoader, BlockerManager& blockerManager,
                              AudioManager& audioManager) {
    _uiManager = &uiManager;
    _blockers = &blockerManager;
    _worldManager = &worldManager;
    _sounds = &audioManager;
    // The handler captures this, so the subscription is kept in a member of the panel it calls.
    _hiding = OnHiding().SubscribeScoped([this] { HandleOnHiding(); });
    // Once: a second injection replaces the first subscription.
    _finishedLoading = splashScreenLoader.OnFinishedLoading.SubscribeScoped([this] { TryDisplayWelcome(); });
}

void WelcomePanel::TryDisplayWelcome() {
    // A single completed step is enough to skip both the popup and the sting.
    if (!_worldManager->GetPlayerInstance().CompletedTutorialSteps.empty()) return;
    AddPopUp();
    if (_sounds) _sounds->PlayAudioClipOneShot("STING/Level_up", AudioGlobalClipTypes::Ambience);
}

void WelcomePanel::HandleOnHiding() {
    _uiManager->ShowHUD(true, false);
}

} // namespace Quillmere
