/*
 * Opens the panel when the shop reports a completed purchase and closes it from its close button.
 * Both subscriptions are held in members, since their handlers capture this and must not outlive
 * the panel. The pack id is ignored, so it has no effect on what is shown.
 */
#include "ui/screens/PurchaseSuccessfulPanel.h"

#include <stdexcept>

#include "economy/shop/ShopManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

void PurchaseSuccessfulPanel::Initialise(ShopManager& shopManager) {
    _purchaseComplete = shopManager.OnPurchaseComplete.SubscribeScoped(
        [this](const std::string& packID) { HandleOnPurchaseComplete(packID); });
}

void PurchaseSuccessfulPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    if (auto* close = PanelPart<Engine::Button>(GetSceneObject(), CloseButtonPath))
        _closeTap = close->OnClick.SubscribeScoped([this] { Hide(); });
}

void PurchaseSuccessfulPanel::HandleOnPurchaseComplete(const std::string&) {
    Show(true);
}

void PurchaseSuccessfulPanel::ConfigurePopUpData() {
    throw std::logic_error("PurchaseSuccessfulPanel has no popup data: it is shown directly");
}

} // namespace Quillmere
