#pragma once
// A tile of the cash shop's currency grid: the pack's picture, the count of its first item, and a
// purchase button labelled with the store's price. A tap buys the pack (PurchaseItemInstance).

#include <memory>
#include <string>

#include "economy/shop/PurchaseItemInstance.h"
#include "engine/di/PlaceholderFactory.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
struct CashShopItemData;

class CashShopGridItem : public PurchaseItemInstance {
public:
    static constexpr const char* MainImagePath = "Border/ItemQuant/Icon";
    static constexpr const char* QuantityTextPath = "Border/ItemQuant/Quantity";
    static constexpr const char* PurchaseButtonPath = "Border/PurchaseButton";
    static constexpr const char* PriceTextPath = "Border/PurchaseButton/PriceText";

    // Built from the template "CashShopGridItem".
    class Factory : public Engine::PlaceholderFactory<CashShopGridItem> {
    public:
        // Injected.
        void Initialise(AssetManager& assetManager) { _assetManager = &assetManager; }
        // Under `parent`, keeping the template's local placement. The picture is the pack's ImagePath,
        // else its first item's sprite; it arrives later.
        CashShopGridItem* Create(Engine::Transform& parent, const CashShopItemData& pack,
                                 const std::string& localisedPrice);

    private:
        AssetManager* _assetManager = nullptr;
    };

    void SetData(const CashShopItemData& pack, const std::string& localisedPrice);
    void SetMainImage(std::shared_ptr<const Engine::Sprite> sprite);

protected:
    void Awake() override { FindParts(); }

private:
    void FindParts();

    Engine::Image* _mainImage = nullptr;
    Engine::Text* _quantityText = nullptr;
    Engine::Button* _purchaseButton = nullptr;
    Engine::Text* _priceText = nullptr;
    Engine::Subscription _purchaseTap; // ends with the tile
};

} // namespace Quillmere
