#pragma once
// Help for a player who seems stuck on a guest's step: when the radial menu of a guest whose step asks
// for an item opens again within 5 s of the previous such opening, the item's button (and a "SKIP"
// button, where a menu has one) flashes twice. It works at all times, not only in the tutorial.

#include <cstdint>
#include <vector>

#include "engine/base/Event.h"

namespace Quillmere {

class BirdEntity;
class BirdEntityManager;
class DataManager;
class RadialMenu;
class RadialMenuManager;

class SoftGuidanceManager {
public:
    static constexpr std::int64_t NEEDS_HELP_DURATION = 5; // whole seconds
    static constexpr int N_FLASHES = 2;
    static constexpr float DELAY_BEFORE_FLASH = 0.5f; // seconds

    // Injected: hears first menu openings (not sub-menus) and guests beginning a cooldown.
    void Initialize(RadialMenuManager& radialMenuManager, DataManager& dataManager,
                    BirdEntityManager& birdEntityManager);

    void FlashHappinessAndSkipButtons(RadialMenu& menu);
    // The step just served asked for an item.
    bool DoesBirdPreviousHappinessStepInvolveItems(const BirdEntity& bird) const;

    // The clock's stamp of the last counted opening, shared by all guests; 0 until the first.
    std::int64_t LastOpening() const { return _lastOpening; }

private:
    void HandleOnRadialMenuOpened(RadialMenu& menu);
    void HandleOnBirdBeginCooldown(BirdEntity& bird);

    std::int64_t _lastOpening = 0;
    std::vector<Engine::Subscription> _subscriptions;
    RadialMenuManager* _radialMenuManager = nullptr;
    DataManager* _dataManager = nullptr;
    BirdEntityManager* _birdEntityManager = nullptr;
};

} // namespace Quillmere
