/*
 * Fills an offer row and logs its SKU on a tap. ConfigureElements must run first, as it finds the
 * parts and makes the button respond.
 */
#include "ui/menus/CashShopItemPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

// The two unnamed parameters, price and icon, are accepted but not read.
void CashShopItemPanel::ConfigureElements(const std::string& shopSKU, const std::string& title,
                                          const std::string& description, const std::string&,
                                          const std::string&) {
    Engine::SceneObject& self = GetSceneObject();
    _title = PanelPart<Engine::Text>(self, TitlePath);
    _description = PanelPart<Engine::Text>(self, DescriptionPath);
    _icon = PanelPart<Engine::Image>(self, IconPath);
    _buyButton = PanelPart<Engine::Button>(self, BuyButtonPath);
    // Kept as a member because the tap handler reads it when tapped, so it reports the SKU of the
    // latest call.
    _sku = shopSKU;
    if (_title) _title->SetText(title);
    if (_description) _description->SetText(description);
    if (_buyButton) _buyTap = _buyButton->OnClick.SubscribeScoped([this] { BuyButtonClicked(); });
}

void CashShopItemPanel::BuyButtonClicked() {
    Engine::Log::Info("Purchased item with SKU - " + _sku);
}

} // namespace Quillmere
