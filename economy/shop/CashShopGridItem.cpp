/*
 * Builds a shop tile from its template and fills it in two stages: count, price and tap at once,
 * the picture when the sprite request calls back. Both setters look the child parts up on demand,
 * so they work whether or not Awake has run. A tap hands the captured pack id to the inherited
 * purchase method.
 */
#include "economy/shop/CashShopGridItem.h"

#include "core/content/AssetManager.h"
#include "core/data/CatalogueData.h"
#include "core/services/AnalyticsManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quillmere {

CashShopGridItem* CashShopGridItem::Factory::Create(Engine::Transform& parent, const CashShopItemData& pack,
                                                    const std::string& localisedPrice) {
    CashShopGridItem* tile = BuildUnder(parent.GetSceneObject());
    std::string pictureID = pack.ImagePath;
    if (pictureID.empty() && !pack.Contents.empty()) pictureID = pack.Contents.front().id;
    // The sprite may arrive after the tile is gone, so the callback holds a handle it can test
    // instead of the bare pointer.
    Engine::Handle<CashShopGridItem> self(tile);
    _assetManager->GetSpriteByIDAsync(pictureID, [self](std::shared_ptr<const Engine::Sprite> sprite) {
        if (self) self->SetMainImage(std::move(sprite));
    });
    tile->SetData(pack, localisedPrice);
    return tile;
}

void CashShopGridItem::FindParts() {
    Engine::SceneObject& self = GetSceneObject();
    auto part = [&self](const char* path) -> Engine::SceneObject* { return self.FindChild(path); };
    if (auto* image = part(MainImagePath)) _mainImage = image->GetComponent<Engine::Image>();
    if (auto* quantity = part(QuantityTextPath)) _quantityText = quantity->GetComponent<Engine::Text>();
    if (auto* button = part(PurchaseButtonPath)) _purchaseButton = button->GetComponent<Engine::Button>();
    if (auto* price = part(PriceTextPath)) _priceText = price->GetComponent<Engine::Text>();
    // A part that was not found stays null and the setters skip it, so the tile still shows the
    // rest.
    if (!_mainImage || !_quantityText || !_purchaseButton || !_priceText)
        Engine::Log::Error("CashShopGridItem is missing its picture, quantity, purchase button or price");
}

void CashShopGridItem::SetData(const CashShopItemData& pack, const std::string& localisedPrice) {
    if (!_quantityText) FindParts();
    if (pack.Contents.empty()) Engine::Log::Warning("Cash-shop pack " + pack.id + " has no contents");
    if (_quantityText)
        _quantityText->SetText(pack.Contents.empty() ? std::string()
                                                     : std::to_string(pack.Contents.front().quant));
    if (_priceText) _priceText->SetText(localisedPrice);
    // Assigning the subscription replaces the one from an earlier fill, leaving one handler per
    // tap. The id is captured by value because the pack reference need not outlive this call.
    if (_purchaseButton)
        _purchaseTap = _purchaseButton->OnClick.SubscribeScoped([this, id = pack.id] { PurchaseItem(id); });
}

void CashShopGridItem::SetMainImage(std::shared_ptr<const Engine::Sprite> sprite) {
    if (!_mainImage) FindParts();
    if (_mainImage) _mainImage->SetSprite(std::move(sprite));
}

} // namespace Quillmere
