#pragma once
// The current instruction of every active tutorial step: one entry of the step's dialogue, chosen by how
// far the player has gone through the interface toward the step's objective (nothing open, the right
// menu open, the right item chosen, the confirming panel showing). Recomputed at every change of the
// menus, panels and plants it watches; each newly announced text is published and sent to analytics.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/TutorialData.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"

namespace Quillmere {

class AdvertisingMenuRefactor;
class AnalyticsManager;
class BirdPlacementPanel;
class CleaningConfirmationPanel;
class CraftingInformationPanel;
class CraftingMenuRefactor;
class DataManager;
class DeliveryInformationPanel;
class DeliveryMenuRefactor;
class FurnitureEntityManager;
class Guestbook;
class LocalisationManager;
class MainMenu;
class MarketingInformationPanel;
class PlantEntity;
class PlantEntityManager;
class PrioritizedStartManager;
class RadialMenu;
class RadialMenuManager;
class ReservationMenuRefactor;
class SettingsMenu;
class TutorialManager;

namespace Managers {
class DeliveryManager;
}

class TutorialInstructionManager : public IStartable {
public:
    // Injected: registers for the ordered start after every other part.
    void Initialize(
        TutorialManager& tutorialManager, DataManager& dataManager, RadialMenuManager& radialMenuManager,
        MainMenu& mainMenu, Managers::DeliveryManager& deliveryManager,
        PlantEntityManager& plantEntityManager, BirdPlacementPanel& birdPlacementPanel,
        DeliveryMenuRefactor& deliveryMenuRefactor, DeliveryInformationPanel& deliveryInformationPanel,
        CraftingMenuRefactor& craftingMenuRefactor, CraftingInformationPanel& craftingInformationPanel,
        ReservationMenuRefactor& reservationMenuRefactor, AdvertisingMenuRefactor& advertisingMenuRefactor,
        MarketingInformationPanel& marketingInformationPanel, FurnitureEntityManager& furnitureEntityManager,
        Guestbook& guestbook, CleaningConfirmationPanel& cleaningConfirmationPanel,
        SettingsMenu& settingsMenu, PrioritizedStartManager& startManager, AnalyticsManager& analyticsManager,
        LocalisationManager& localisationManager);

    // Announces every active step's instruction, then follows the interface. Ends at once.
    Engine::Routine DoPrioritizedStart() override;

    // On: announces what changed and follows the interface; off: withdraws every text and stops
    // following. Switching to the state it is in only refreshes (on) or does nothing (off), so a
    // popup that switches it off and on never doubles the handlers.
    void EnableInstructions(bool enabled);

    // The localised text of the step's entry for its current progress; empty when the entry is empty.
    // Virtual so that a test of the banner can stand in for the menus it reads.
    virtual std::string GetCurrentInstructionForTutorial(const TutorialData& step) const;
    // ShowInstruction for every active step, in activation order.
    void UpdateInstructions();
    // Announces the step's text when it is new and not empty.
    void ShowInstruction(const TutorialData& step);
    // Withdraws the step's text, when it had one.
    void HideInstruction(const TutorialData& step);
    void HideInstructions();

    // The stage the player has reached: 0 with nothing open, up to 4; the step's first objective field
    // that is set decides.
    int GetTutorialInstructionIndex(const TutorialData& step) const;
    int GetDecorationRequirementInstructionIndex(const TutorialData& step) const;
    int GetFurnitureRequirementInstructionIndex(const TutorialData& step) const;
    int GetRoostingRequirementInstructionIndex(const TutorialData& step) const;
    int GetHarvestRequirementInstructionIndex(const TutorialData& step) const;
    int GetItemRequirementInstructionIndex(const TutorialData& step) const;
    int GetUnlockRequirementInstuctionIndex(const TutorialData& step) const;
    int GetGachaPurchasedRequirementInstructionIndex(const TutorialData& step) const;
    int GetAdvertisingRequirementInstructionIndex(const TutorialData& step) const;
    int GetTakePhotoRequirementInstructionIndex(const TutorialData& step) const;
    int GetBirdHurriedInstructionIndex(const TutorialData& step) const;
    int GetClosedGuestBookInstructionIndex(const TutorialData& step) const;
    int GetNestCleanedInstructionIndex(const TutorialData& step) const;
    int GetARModeInstructionIndex(const TutorialData& step) const;
    int GetOpenedFAQMenuInstruction(const TutorialData& step) const;
    // The localisation id of the entry: the index clamped to the non-empty entries' count, the list
    // read in its stored order.
    std::string GetInstructionFromTutorialData(const TutorialData& step, int index) const;

    // The step's new text, or none when its instruction is withdrawn.
    Engine::Event<const std::string&, const std::optional<std::string>&> OnTutorialInstructionChanged;

    // The handlers of the events followed while on.
    void HandleOnTutorialActivated(const TutorialData& step);
    void HandleOnTutorialComplete(const TutorialData& step);
    void HandleOnRadialMenu(RadialMenu& menu);
    void HandleOnMainMenu();
    void HandleOnPlantEndCooldown(PlantEntity& plant);
    void HandleOnPlantHarvest(PlantEntity& plant);
    void HandleOnPlantChargeAccumulated(PlantEntity& plant);
    void HandleOnBirdPlacementPanelShown();
    void HandleOnBirdPlacementPanelHiding();
    void HandleOnDeliveryMenuOpened();
    void HandleOnDeliveryMenuClosed();
    void HandleOnDeliveryInformationPanelShown();
    void HandleOnDeliveryInformationPanelHidden();
    void HandleOnCraftingMenuOpened();
    void HandleOnCraftingMenuClosed();
    void HandleOnCraftingMenuViewChanged();
    void HandleOnCraftingInformationPanelShown();
    void HandleOnCraftingInformationPanelHidden();
    void HandleOnReservationMenuItemPanelsRebuilt();
    void HandleOnReservationMenuClosed();
    void HandleOnAdvertisingMenuOpened();
    void HandleOnAdvertisingMenuClosed();
    void HandleOnMarketingInformationPanelShown();
    void HandleOnMarketingInformationPanelHidden();
    void HandleOnGuestBookOpened();
    void HandleOnCleaningConfirmationPanelShowing();
    void HandleOnCleaningConfirmationPanelHiding();
    void HandleOnSettingsMenuOpening();
    void HandleOnSettingsMenuClosing();

private:
    bool InstructionsEnabled() const { return !_subscriptions.empty(); }
    void Subscribe();
    bool MenuHolds(const char* buttonName) const;

    TutorialManager* _tutorialManager = nullptr;
    DataManager* _dataManager = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    Managers::DeliveryManager* _deliveryManager = nullptr;
    PlantEntityManager* _plantEntityManager = nullptr;
    BirdPlacementPanel* _birdPlacementPanel = nullptr;
    DeliveryMenuRefactor* _deliveryMenuRefactor = nullptr;
    DeliveryInformationPanel* _deliveryInformationPanel = nullptr;
    CraftingMenuRefactor* _craftingMenuRefactor = nullptr;
    CraftingInformationPanel* _craftingInformationPanel = nullptr;
    ReservationMenuRefactor* _reservationMenuRefactor = nullptr;
    AdvertisingMenuRefactor* _advertisingMenuRefactor = nullptr;
    MarketingInformationPanel* _marketingInformationPanel = nullptr;
    FurnitureEntityManager* _furnitureEntityManager = nullptr; // kept; nothing reads it
    Guestbook* _guestbook = nullptr;
    CleaningConfirmationPanel* _cleaningConfirmationPanel = nullptr;
    SettingsMenu* _settingsMenu = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;

    std::map<std::string, std::string> _currentInstructions; // step id -> text last announced
    std::vector<Engine::Subscription> _subscriptions;        // empty while off
};

} // namespace Quillmere
