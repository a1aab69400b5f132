#pragma once
// The popup that confirms a completed store purchase, whichever control started it. Shown directly with
// a blocker whose tap closes it; a purchase completing while it shows adds nothing.

#include <string>

#include "engine/base/Event.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Quillmere {

class ShopManager;

class PurchaseSuccessfulPanel : public PositionTransitionPanel {
public:
    static constexpr const char* CloseButtonPath = "Panel/CloseButton";

    // Injected: listens to the shop's completed purchases for the life of the scene.
    void Initialise(ShopManager& shopManager);

    void HandleOnPurchaseComplete(const std::string& packID);
    // The panel has no popup data: it is never queued. std::logic_error.
    void ConfigurePopUpData() override;

protected:
    void OnCreated() override;

private:
    Engine::Subscription _purchaseComplete;
    Engine::Subscription _closeTap;
};

} // namespace Quillmere
