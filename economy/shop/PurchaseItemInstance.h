#pragma once
// The base of every cash-shop purchase control: a tap buys a pack through the shop, after the
// "BuyShopPack" analytics event. Taps are ignored while the control's last purchase has not ended
// (completed or failed), so a quick second tap neither pays twice nor counts twice.

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class AnalyticsManager;
class PlayerManager;
class ShopManager;

class PurchaseItemInstance : public Engine::Component {
public:
    // Injected.
    void Initialise(ShopManager& shopManager, AnalyticsManager& analyticsManager,
                    PlayerManager& playerManager);

    virtual void PurchaseItem(const std::string& packID);
    bool IsPurchasing() const { return _purchasing; }

protected:
    ShopManager* _shopManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    PlayerManager* _playerManager = nullptr;

private:
    Engine::Subscription _purchaseEnded;
    bool _purchasing = false;
    std::string _purchasingSku;
};

} // namespace Quillmere
