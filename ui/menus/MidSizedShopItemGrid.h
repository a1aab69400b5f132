#pragma once
// The two-column grid of the cash shop's item offers, as tall as its rows need.

#include <string>
#include <vector>

#include "core/data/CatalogueData.h"
#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"
#include "ui/menus/MidSizedShopItem.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class ShopManager;

class MidSizedShopItemGrid : public Engine::Component {
public:
    static constexpr float RowSpacing = 20.0f;

    // From the template "UI/MidSizedShopItemGrid".
    class Factory : public Engine::PlaceholderFactory<MidSizedShopItemGrid> {
    public:
        // Under `parent`, keeping its local layout, filled with the offers.
        MidSizedShopItemGrid* Create(Engine::Transform& parent, const std::vector<CashShopItemData>& items);
    };

    void Initialise(ShopManager& shopManager, MidSizedShopItem::Factory& itemFactory);

    // The height takes a row per two offers, all of them counted; an offer the store cannot price is
    // left out with a warning.
    void SetItems(const std::vector<CashShopItemData>& items);
    const std::vector<Engine::Handle<MidSizedShopItem>>& Items() const { return _items; }

private:
    ShopManager* _shopManager = nullptr;
    MidSizedShopItem::Factory* _itemFactory = nullptr;
    std::vector<Engine::Handle<MidSizedShopItem>> _items;
    float _rowHeight = -1.0f; // the template's height, read at the first filling
};

} // namespace Quillmere
