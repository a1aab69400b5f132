#pragma once
// The welcome popup: greets a player who has completed no tutorial step, once the loading overlay has
// gone at the start of the main scene, with a sting as it is queued.

#include "engine/base/Event.h"
#include "ui/screens/HUDHidingPanel.h"

namespace Quillmere {

class SplashScreenLoader;
class WorldManager;

class WelcomePanel : public HUDHidingPanel {
public:
    void Initialise(UIManager& uiManager, WorldManager& worldManager, SplashScreenLoader& splashScreenLoader,
                    BlockerManager& blockerManager, AudioManager& audioManager);

    void TryDisplayWelcome();
    void HandleOnHiding();
    void ConfigurePopUpData() override { ConfigurePopUp("WelcomePanel"); }

private:
    WorldManager* _worldManager = nullptr;
    AudioManager* _sounds = nullptr;
    Engine::Subscription _hiding;
    Engine::Subscription _finishedLoading;
};

} // namespace Quillmere
