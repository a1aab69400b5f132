/*
 * Builds a grid of pack tiles: the factory creates the panel, then SetItems prices each pack and
 * has the tile factory add a tile for it. Both Initialise methods must have run before Create,
 * which dereferences the pointers they set.
 */
#include "ui/menus/CashShopGridPanel.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/services/AnalyticsManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/menus/StorePrice.h"

namespace Quillmere {

CashShopGridPanel* CashShopGridPanel::Factory::Create(Engine::Transform& parent,
                                                      const std::vector<CashShopItemData>& items) {
    CashShopGridPanel* panel = BuildUnder(parent.GetSceneObject());
    panel->SetItems(items, *_tileFactory);
    return panel;
}

void CashShopGridPanel::SetItems(const std::vector<CashShopItemData>& items,
                                 CashShopGridItem::Factory& tileFactory) {
    // Tiles follow the order of the list and are added to those already held.
    for (const CashShopItemData& item : items) {
        const std::optional<std::string> price = StorePrice(*_shopManager, item.SKU);
        // An empty price skips the pack before a tile exists for it.
        if (!price) continue;
        CashShopGridItem* tile = tileFactory.Create(GetSceneObject().GetTransform(), item, *price);
        tile->GetSceneObject().SetName(item.id);
        _tiles.emplace_back(tile);
    }
}

} // namespace Quillmere
