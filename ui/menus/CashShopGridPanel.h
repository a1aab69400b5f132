#pragma once
// A grid of currency-pack tiles of the cash shop.

#include <vector>

#include "core/data/CatalogueData.h"
#include "economy/shop/CashShopGridItem.h"
#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class ShopManager;

class CashShopGridPanel : public Engine::Component {
public:
    // From the template "UI/CashShopGridPanel".
    class Factory : public Engine::PlaceholderFactory<CashShopGridPanel> {
    public:
        void Initialise(CashShopGridItem::Factory& tileFactory) { _tileFactory = &tileFactory; }
        // Under `parent`, keeping its local layout, filled with the packs.
        CashShopGridPanel* Create(Engine::Transform& parent, const std::vector<CashShopItemData>& items);

    private:
        CashShopGridItem::Factory* _tileFactory = nullptr;
    };

    void Initialise(ShopManager& shopManager) { _shopManager = &shopManager; }

    // One tile per pack the store can price, named by the pack's id; the others are left out with a
    // warning.
    void SetItems(const std::vector<CashShopItemData>& items, CashShopGridItem::Factory& tileFactory);
    const std::vector<Engine::Handle<CashShopGridItem>>& Tiles() const { return _tiles; }

private:
    ShopManager* _shopManager = nullptr;
    std::vector<Engine::Handle<CashShopGridItem>> _tiles;
};

} // namespace Quillmere
