#pragma once
// The HUD bar's deliveries button: its mark shows while the delivery with the highest unlock level the
// player has reached (the first in content order among equals) is off cooldown and affordable; cheaper
// or idle deliveries of lower levels never light it. Re-decided last of all at the ordered start, after
// every purchase, every end of a cooldown counted in this run, and every change of a currency.

#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "ui/hud/ExclamationMark.h"

namespace Quillmere {

class DataManager;
class PlayerManager;
class PrioritizedStartManager;
namespace Managers {
class DeliveryManager;
}

class DeliveryButton : public ExclamationMark, public IStartable {
public:
    // Injected: registers for the ordered start at the last priority.
    void Initialise(PlayerManager& playerManager, Managers::DeliveryManager& deliveryManager,
                    DataManager& dataManager, PrioritizedStartManager& prioritizedStartManager);

    // Subscribes, then decides once; no wait.
    Engine::Routine DoPrioritizedStart() override;

    void HandleOnDeliveryPurchased(const std::string& deliveryID);
    void UpdateAttentionMarker();

private:
    PlayerManager* _playerManager = nullptr;
    Managers::DeliveryManager* _deliveryManager = nullptr;
    DataManager* _dataManager = nullptr;
    Engine::Subscription _purchased;
    Engine::Subscription _cooledDown;
    Engine::Subscription _currencyChanged;
};

} // namespace Quillmere
