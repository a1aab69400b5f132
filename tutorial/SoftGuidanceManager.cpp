/*
 * Spots repeated openings of a guest's menu and flashes the buttons that would help. Both event
 * handlers work on one time stamp: an opening is compared with it and then replaces it, and a
 * cooldown after an item step clears it. Initialize must come first, since it stores the managers
 * the handlers use and subscribes to their events.
 */
#include "tutorial/SoftGuidanceManager.h"

#include <string>

#include "core/data/DataManager.h"
#include "core/services/TimeManager.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"

namespace Quillmere {

void SoftGuidanceManager::Initialize(RadialMenuManager& radialMenuManager, DataManager& dataManager,
                                     BirdEntityManager& birdEntityManager) {
    _radialMenuManager = &radialMenuManager;
    _dataManager = &dataManager;
    _birdEntityManager = &birdEntityManager;
    // The lambdas capture this, so the scoped subscriptions are held as a member of the manager.
    _subscriptions.push_back(radialMenuManager.OnOpened.SubscribeScoped(
        [this](RadialMenu& menu) { HandleOnRadialMenuOpened(menu); }));
    _subscriptions.push_back(birdEntityManager.OnBirdBeginCooldown.SubscribeScoped(
        [this](BirdEntity& bird) { HandleOnBirdBeginCooldown(bird); }));
}

void SoftGuidanceManager::HandleOnRadialMenuOpened(RadialMenu& menu) {
    const BirdEntity* bird = _radialMenuManager->TargetBird();
    // Openings that do not count leave before the stamp is touched, so they neither flash nor
    // restart the window.
    if (!bird || !bird->DoesHappinessStepInvolveItems(bird->HappinessStep()) || bird->IsOnCooldown()) return;
    const std::int64_t now = TimeManager::GetCurrentTimeStamp();
    // Compared before the stamp is replaced. Openings at 100, 105 and 111 flash only at 105: the
    // gaps are 5, which still counts, and 6.
    if (now - _lastOpening <= NEEDS_HELP_DURATION) FlashHappinessAndSkipButtons(menu);
    _lastOpening = now;
}

void SoftGuidanceManager::FlashHappinessAndSkipButtons(RadialMenu& menu) {
    if (const BirdEntity* bird = _radialMenuManager->TargetBird()) {
        // If the item has no name, its id is used for the lookup. A button the menu lacks is
        // skipped without affecting the other.
        const std::string id = bird->CurrentHappinessItems().id;
        // The item's button is named as the happiness menu names it.
        if (RadialButton* item = menu.GetButtonByName(_dataManager->GetNameOfItem(id).value_or(id)))
            item->FlashButton(N_FLASHES, DELAY_BEFORE_FLASH);
    }
    if (RadialButton* skip = menu.GetButtonByName(RadialMenuManager::SKIP_BUTTON_NAME))
        skip->FlashButton(N_FLASHES, DELAY_BEFORE_FLASH);
}

void SoftGuidanceManager::HandleOnBirdBeginCooldown(BirdEntity& bird) {
    // Forgets the opening that led to the served step, so the next one is not measured against it.
    if (DoesBirdPreviousHappinessStepInvolveItems(bird)) _lastOpening = 0;
}

bool SoftGuidanceManager::DoesBirdPreviousHappinessStepInvolveItems(const BirdEntity& bird) const {
    // Looks one step back from the bird's current one: at step 3 it asks about step 2.
    return bird.DoesHappinessStepInvolveItems(bird.HappinessStep() - 1);
}

} // namespace Quillmere
