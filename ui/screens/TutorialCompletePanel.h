#pragma once
// The tutorial-complete popup: armed for a player who has not completed "_U035", it is queued at the
// first closing of the task menu after that step completes, and then disarmed for the scene.

#include "core/data/TutorialData.h"
#include "engine/base/Event.h"
#include "ui/screens/HUDHidingPanel.h"

namespace Quillmere {

class MenuBase;
class TaskMenu;
class TutorialManager;
class WorldManager;

class TutorialCompletePanel : public HUDHidingPanel {
public:
    static constexpr const char* RequiredTutorialID = "_U035";

    void Initialise(UIManager& uiManager, TutorialManager& tutorialManager, TaskMenu& taskMenu,
                    WorldManager& worldManager, BlockerManager& blockerManager);

    void HandleOnTutorialComplete(const TutorialData& tutorial);
    void HandleOnTaskMenuClosing(MenuBase& menu);
    void UnsubscribeAllListeners();
    void ConfigurePopUpData() override { ConfigurePopUp("TutorialCompletePanel"); }

    bool RequiredTutorialComplete() const { return _requiredTutorialComplete; }
    bool Armed() const { return _armed; }

private:
    Engine::Subscription _tutorialComplete;
    Engine::Subscription _taskMenuClosing;
    bool _requiredTutorialComplete = false;
    bool _armed = false;
};

} // namespace Quillmere
