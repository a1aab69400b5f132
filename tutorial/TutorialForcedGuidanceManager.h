#pragma once
// Keeps the interface in step with the tutorial: main-menu buttons, HUD buttons, tree slots, the crafting
// menu's amenity tab, reservation rows, the buy-advertisement button and the radial menus' four gates,
// each a function of which steps are completed and which are active, applied afresh at every tutorial
// and menu event; and steps in when a radial menu opens (locking buttons, or closing the menus and
// returning the camera). It keeps no state of its own.

#include <string>
#include <vector>

#include "core/services/IStartable.h"
#include "engine/base/Event.h"

namespace Quillmere {

class AdvertisingMenuRefactor;
class CraftingMenuRefactor;
class DataManager;
class FAQExpandedPanel;
class MainMenu;
class MainMenuButtonsHUD;
class MenuBase;
class NonARCameraManager;
class PrioritizedStartManager;
class RadialMenu;
class RadialMenuManager;
class ReservationMenuRefactor;
class TaskManager;
class TreeSlotManager;
class TutorialManager;
class WorldManager;
struct TutorialData;

class TutorialForcedGuidanceManager : public IStartable {
public:
    // Completed at every start when active.
    static inline const std::vector<std::string> FORCE_COMPLETE_TUTORIALS_ON_SESSION_START{"_U030", "_U031"};
    // The guests that stay bookable while check-ins are locked.
    static inline const std::vector<std::string> DISABLE_CHECKINS_EXCEPT_FOR{"_V001"};
    // From the first step's start until the second's completion.
    static inline const std::vector<std::string> DISABLE_CHECKINS_BETWEEN{"_U020", "_U031"};
    static inline const std::vector<std::string> DISABLE_ADVERTISING_BETWEEN{"_U020", "_U033"};

    // Injected: registers for the ordered start last, after the tutorial has restored its active steps.
    void Initialise(RadialMenuManager& radialMenuManager, TutorialManager& tutorialManager,
                    DataManager& dataManager, NonARCameraManager& nonARCameraManager, MainMenu& mainMenu,
                    WorldManager& worldManager, CraftingMenuRefactor& craftingMenuRefactor,
                    TreeSlotManager& treeSlotManager, ReservationMenuRefactor& reservationMenuRefactor,
                    PrioritizedStartManager& startManager, MainMenuButtonsHUD& mainMenuButtonsHUD,
                    TaskManager& taskManager, AdvertisingMenuRefactor& advertisingMenuRefactor,
                    FAQExpandedPanel& faqExpandedPanel);

    // Subscribes, completes the steps forced at a session's start (all of them for a player marked so),
    // then applies the gates. Ends at once.
    Engine::Routine DoPrioritizedStart() override;

    // Every gate, in a fixed order; reservation rows are enabled or disabled in place, never rebuilt.
    void ApplyForcedGuidance();
    // The amenities tab and slots: their step is active or completed.
    bool CanEnableAmenityTab();

    // Events.
    void HandleOnTutorialActivated(const TutorialData& step);
    void HandleOnTutorialComplete(const TutorialData& step);
    void HandleOnRadialMenuOpened(RadialMenu& menu);
    void HandleOnCraftingMenuOpened(MenuBase& menu);
    void HandleOnReservationMenuRebuilt() { ApplyForcedGuidance(); }
    void HandleOnReservationMenuClosed() { ApplyForcedGuidance(); }
    void HandleOnAdvertisingMenuOpened() { ApplyForcedGuidance(); }
    void HandleOnAdvertisingMenuClosed() { ApplyForcedGuidance(); }

private:
    bool IsCompleted(const std::string& id) const;
    bool IsActive(const std::string& id) const;
    bool IsActiveOrCompleted(const std::string& id) const { return IsActive(id) || IsCompleted(id); }
    bool CanDoCheckIns() const;
    bool CanEnableAdvertisingButton() const;
    bool CanEnableARButton() const;
    void DisableCheckIns();
    void EnableAdvertisingButton(bool enabled);
    // The kinds of step recognised by their objectives.
    static bool IsTakePhotoTutorial(const TutorialData& step);
    bool IsCollectBerriesTutorial(const TutorialData& step) const;
    bool IsFirstBirdReleased() const;
    // The subject of the first active take-photo step; null when none is active.
    const std::string* ActiveTakePhotoSubject() const;
    bool IsCollectBerriesTutorialActive() const;
    void CloseMenusAndResetCamera();

    RadialMenuManager* _radialMenuManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    DataManager* _dataManager = nullptr;
    NonARCameraManager* _nonARCameraManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    WorldManager* _worldManager = nullptr;
    CraftingMenuRefactor* _craftingMenuRefactor = nullptr;
    TreeSlotManager* _treeSlotManager = nullptr;
    ReservationMenuRefactor* _reservationMenuRefactor = nullptr;
    MainMenuButtonsHUD* _mainMenuButtonsHUD = nullptr;
    TaskManager* _taskManager = nullptr;
    AdvertisingMenuRefactor* _advertisingMenuRefactor = nullptr;
    FAQExpandedPanel* _faqExpandedPanel = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
};

} // namespace Quillmere
