/*
 * Fills a bundle offer from its record and runs its purchase. SetData finds the parts if Awake has
 * not, writes the texts and requests the sprites, whose callbacks store the backing and fill the
 * item cells later. A tap goes to PurchaseItem, which passes the id to the base class and then
 * calls SetData with the kept record, so the badge and button are worked out anew from the
 * player's purchase count.
 */
#include "ui/menus/BundlePanel.h"

#include <cstdio>
#include <exception>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/menus/PackItem.h"

namespace Quillmere {

void BundlePanel::FindParts() {
    if (_partsFound) return;
    // Set before the lookups, so a part that is absent is not searched for again and _packItems is
    // not filled twice.
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    _heading = PanelPart<Engine::Text>(self, HeadingPath);
    _packImage = PanelPart<Engine::Image>(self, PackImagePath);
    _badge = PanelObject(self, BadgePath);
    _badgeText = PanelPart<Engine::Text>(self, BadgeTextPath);
    if (Engine::SceneObject* items = PanelObject(self, ItemPanelPath))
        for (PackItem* item : items->GetComponentsInChildren<PackItem>(true))
            _packItems.emplace_back(item);
    _button = PanelPart<Engine::Button>(self, ButtonPath);
    _priceText = PanelPart<Engine::Text>(self, PriceTextPath);
}

// 4.5 gives "$4.50"; text beyond 31 characters is cut by the buffer size.
std::string BundlePanel::FallbackPrice(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(price));
    return text;
}

void BundlePanel::SetData(const CashShopItemData& record) {
    _record = record;
    FindParts();
    if (_heading) _heading->SetText(_localisationManager->GetStringByID(record.Title));
    LoadSpriteInto(*_assetManager, record.ImagePath, _packImage);

    // The fallback stays when the record has no SKU or the store throws; the error is logged and
    // the rest of the panel is still filled.
    std::string price = FallbackPrice(record.Price);
    if (!record.SKU.empty()) {
        try {
            price = _shopManager->GetLocalisedPriceStringForSKU(record.SKU);
        } catch (const std::exception& error) {
            Engine::Log::Error(error.what());
        }
    }
    if (_priceText) _priceText->SetText(price);

    // The callbacks hold a handle and test it, since the panel may be gone when a sprite arrives.
    Engine::Handle<BundlePanel> self(this);
    _assetManager->GetSpriteByIDAsync(BACKING_ID(), [self](std::shared_ptr<const Engine::Sprite> sprite) {
        if (self) self->_backing = std::move(sprite);
    });
    // Hides the cells of an earlier record, which would otherwise stay on show when the new one
    // holds fewer items.
    for (const Engine::Handle<PackItem>& item : _packItems)
        if (item) item->SetActive(false);
    // Stops at the shorter of the two lists: five contents over four cells fill the first four.
    for (std::size_t i = 0; i < record.Contents.size() && i < _packItems.size(); ++i) {
        const QuantityTuple content = record.Contents[i];
        _assetManager->GetSpriteByIDAsync(
            content.id, [self, item = _packItems[i], content](std::shared_ptr<const Engine::Sprite> sprite) {
                if (self && item)
                    item->SetElements(content.id, self->_backing, std::move(sprite), content.quant);
            });
    }

    if (_button) {
        _purchaseTap.Reset();
        _purchaseTap = _button->OnClick.SubscribeScoped([this, id = record.id] { PurchaseItem(id); });
    }

    // A quantity of 0 or less hides the badge. With 3 available and 1 bought, 2 remain and the
    // button stays on; with 3 bought, 0 remain, the sold-out text shows and the button is off.
    if (_badge) _badge->SetActive(record.QuantityAvailable > 0);
    if (record.QuantityAvailable > 0) {
        const std::int32_t remaining = record.QuantityAvailable - _playerManager->GetSKUPurchases(record.SKU);
        if (_badgeText)
            _badgeText->SetText(remaining <= 0 ? _localisationManager->GetStringByID("CASHSHOP_SOLDOUT")
                                               : _localisationManager->GetStringByID(
                                                     "CASHSHOP_ONLYLEFT", {std::to_string(remaining)}));
        if (_button) _button->SetInteractable(remaining > 0);
    }
}

void BundlePanel::PurchaseItem(const std::string& packID) {
    PurchaseItemInstance::PurchaseItem(packID);
    SetData(_record);
}

} // namespace Quillmere
