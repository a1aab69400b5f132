/*
 * Creates a shop item for one cash shop record and fills in its title, price, purchase tap and
 * picture. The factory requests the picture through Icon, then calls SetData for the rest; both
 * look up the child parts first, so neither depends on Awake having run.
 */
#include "ui/menus/MidSizedShopItem.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/services/AnalyticsManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/LoadSpriteInto.h"

namespace Quillmere {

MidSizedShopItem* MidSizedShopItem::Factory::Create(Engine::Transform& parent, const CashShopItemData& record,
                                                    const std::string& price) {
    MidSizedShopItem* item = BuildUnder(parent.GetSceneObject());
    item->GetSceneObject().SetName(record.id);
    // A record without contents requests no picture and the icon stays as the template has it;
    // front() on an empty list would be undefined.
    if (!record.Contents.empty()) LoadSpriteInto(*_assetManager, record.Contents.front().id, item->Icon());
    item->SetData(record, price);
    return item;
}

void MidSizedShopItem::FindParts() {
    if (_partsFound) return;
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    _heading = PanelPart<Engine::Text>(self, HeadingPath);
    _icon = PanelPart<Engine::Image>(self, IconPath);
    _button = PanelPart<Engine::Button>(self, ButtonPath);
    _price = PanelPart<Engine::Text>(self, PricePath);
}

Engine::Image* MidSizedShopItem::Icon() {
    FindParts();
    return _icon;
}

void MidSizedShopItem::SetData(const CashShopItemData& record, const std::string& price) {
    FindParts();
    // The id is copied into the callback because the record is only a reference and may be gone by
    // the time of a tap. Filling the item again replaces the earlier subscription instead of
    // adding a second purchase to one tap.
    if (_button)
        _purchaseTap = _button->OnClick.SubscribeScoped([this, id = record.id] { PurchaseItem(id); });
    if (_price) _price->SetText(price);
    if (_heading) _heading->SetText(_localisationManager->GetStringByID(record.Title));
}

} // namespace Quillmere
