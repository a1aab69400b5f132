#pragma once
// A bundle offer of the cash shop: its title, picture, price, the items it holds over the backing of
// its kind, and, for an offer of limited quantity, a badge with how many are left. A tap on its
// purchase button buys it through the store.

#include <memory>
#include <string>
#include <vector>

#include "core/data/CatalogueData.h"
#include "economy/shop/PurchaseItemInstance.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class LocalisationManager;
class PackItem;

class BundlePanel : public PurchaseItemInstance {
public:
    static constexpr const char* HeadingPath = "Heading";
    static constexpr const char* PackImagePath = "PackImage";
    static constexpr const char* BadgePath = "PackImage/AvailabilityBadge";
    static constexpr const char* BadgeTextPath = "PackImage/AvailabilityBadge/Text";
    static constexpr const char* ItemPanelPath = "ItemPanel";
    static constexpr const char* ButtonPath = "Button";
    static constexpr const char* PriceTextPath = "Button/PriceText";

    static auto InjectedFields() {
        return std::tuple{&BundlePanel::_assetManager, &BundlePanel::_localisationManager};
    }

    // Buys the pack, then shows the kept record again.
    void PurchaseItem(const std::string& packID) override;
    // The sprite of the backing behind the pack's items.
    virtual const char* BACKING_ID() const = 0;
    virtual void SetData(const CashShopItemData& record);

    // The price before the store's: the amount with two decimals, in dollars on this desktop.
    static std::string FallbackPrice(float price);

protected:
    void Awake() override { FindParts(); }
    void OnDestroy() override { _purchaseTap.Reset(); }

private:
    void FindParts();

    AssetManager* _assetManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    CashShopItemData _record;
    Engine::Text* _heading = nullptr;
    Engine::Image* _packImage = nullptr;
    Engine::SceneObject* _badge = nullptr;
    Engine::Text* _badgeText = nullptr;
    std::vector<Engine::Handle<PackItem>> _packItems;
    Engine::Button* _button = nullptr;
    Engine::Text* _priceText = nullptr;
    std::shared_ptr<const Engine::Sprite> _backing; // none until it has loaded
    Engine::Subscription _purchaseTap;
    bool _partsFound = false;
};

} // namespace Quillmere
