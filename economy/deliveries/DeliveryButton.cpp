/*
 * Keeps the button's mark in step with the player's level, currency and cooldowns. The event
 * handlers all lead to UpdateAttentionMarker, which works out the answer afresh from the managers,
 * so nothing is carried over between events.
 */
#include "economy/deliveries/DeliveryButton.h"

#include "core/data/DataManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"

namespace Quillmere {

void DeliveryButton::Initialise(PlayerManager& playerManager, Managers::DeliveryManager& deliveryManager,
                                DataManager& dataManager, PrioritizedStartManager& prioritizedStartManager) {
    _playerManager = &playerManager;
    _deliveryManager = &deliveryManager;
    _dataManager = &dataManager;
    prioritizedStartManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

Engine::Routine DeliveryButton::DoPrioritizedStart() {
    const Engine::Handle<DeliveryButton> self(this);
    auto decide = [this](const std::string& deliveryID) { HandleOnDeliveryPurchased(deliveryID); };
    _purchased = _deliveryManager->OnDeliveryPurchased.SubscribeScoped(self, decide);
    _cooledDown = _deliveryManager->OnDeliveryCooledDown.SubscribeScoped(self, decide);
    _currencyChanged =
        _playerManager->OnCurrencyQuantityChanged.SubscribeScoped(self, [this] { UpdateAttentionMarker(); });
    // The events report changes alone, so the state at the start has to be decided here.
    UpdateAttentionMarker();
    return {};
}

// The id is ignored because the delivery that decides the mark may be a different one.
void DeliveryButton::HandleOnDeliveryPurchased(const std::string&) {
    UpdateAttentionMarker();
}

void DeliveryButton::UpdateAttentionMarker() {
    const std::int32_t held = _playerManager->GetPackagesCurrency();
    const float level = _playerManager->GetPlayerLevel();
    const DeliveryData* chosen = nullptr;
    float chosenLevel = -1.0f;
    for (const DeliveryData& delivery : _dataManager->GetDeliveryData()) {
        // At level 6, unlock levels 1, 4, 4 and 9 choose the first 4. Starting from -1 lets a
        // delivery of level 0 be chosen.
        if (delivery.levelUnlocked <= level && delivery.levelUnlocked > chosenLevel) {
            chosen = &delivery;
            chosenLevel = delivery.levelUnlocked;
        }
    }
    // With nothing unlocked, chosen is null and the mark is hidden before its id is read.
    SetMarkShown(chosen && !_deliveryManager->IsDeliveryOnCooldown(chosen->id) && held >= chosen->value);
}

} // namespace Quillmere
