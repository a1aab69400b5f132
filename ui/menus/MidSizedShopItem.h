#pragma once
// An item offer of the cash shop's mid-sized grid: its title, the picture of its first item and the
// store's price on its purchase button.

#include <memory>
#include <string>

#include "core/data/CatalogueData.h"
#include "economy/shop/PurchaseItemInstance.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"

namespace Engine {
class Button;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class LocalisationManager;

class MidSizedShopItem : public PurchaseItemInstance {
public:
    static constexpr const char* HeadingPath = "Heading";
    static constexpr const char* IconPath = "Icon";
    static constexpr const char* ButtonPath = "Button";
    static constexpr const char* PricePath = "Button/Price";

    // From the template "UI/MidSizedShopItem".
    class Factory : public Engine::PlaceholderFactory<MidSizedShopItem> {
    public:
        void Initialise(AssetManager& assetManager) { _assetManager = &assetManager; }
        // Under `parent`, keeping its local layout, named by the pack's id; the picture of the first
        // item arrives later.
        MidSizedShopItem* Create(Engine::Transform& parent, const CashShopItemData& record,
                                 const std::string& price);

    private:
        AssetManager* _assetManager = nullptr;
    };

    static auto InjectedFields() { return std::tuple{&MidSizedShopItem::_localisationManager}; }

    // The title is a localisation id, as a bundle's is.
    void SetData(const CashShopItemData& record, const std::string& price);
    Engine::Image* Icon();

protected:
    void Awake() override { FindParts(); }

private:
    void FindParts();

    LocalisationManager* _localisationManager = nullptr;
    Engine::Text* _heading = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Text* _price = nullptr;
    Engine::Subscription _purchaseTap;
    bool _partsFound = false;
};

} // namespace Quillmere
