/*
 * Sizes a two-column grid to its number of offers and creates one item for each offer that has a
 * store price. Create calls SetItems straight away, so the shop manager and item factory from
 * Initialise must be in place by then.
 */
#include "ui/menus/MidSizedShopItemGrid.h"

#include <algorithm>
#include <cmath>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/services/AnalyticsManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/StorePrice.h"

namespace Quillmere {

MidSizedShopItemGrid* MidSizedShopItemGrid::Factory::Create(Engine::Transform& parent,
                                                            const std::vector<CashShopItemData>& items) {
    MidSizedShopItemGrid* grid = BuildUnder(parent.GetSceneObject());
    grid->SetItems(items);
    return grid;
}

void MidSizedShopItemGrid::Initialise(ShopManager& shopManager, MidSizedShopItem::Factory& itemFactory) {
    _shopManager = &shopManager;
    _itemFactory = &itemFactory;
}

void MidSizedShopItemGrid::SetItems(const std::vector<CashShopItemData>& items) {
    auto& rect = Engine::RectTransform::Ensure(GetSceneObject());
    // Read once, while the height is still that of a single row; the resize below overwrites it,
    // and a second filling would otherwise take the whole grid's height for one row.
    if (_rowHeight < 0.0f) _rowHeight = rect.GetSizeDelta().y;
    // Five offers give 2.5, rounded up to 3 rows; with rows 100 high that is 300 plus two gaps of
    // 20, so 340. With no offers the max keeps the gap count from falling to -1, and the height is
    // 0.
    const float rows = std::ceil(static_cast<float>(items.size()) * 0.5f);
    rect.SetSizeDelta({rect.GetSizeDelta().x, rows * _rowHeight + std::max(rows - 1.0f, 0.0f) * RowSpacing});
    for (const CashShopItemData& item : items) {
        const std::optional<std::string> price = StorePrice(*_shopManager, item.SKU);
        if (!price) continue;
        _items.emplace_back(_itemFactory->Create(GetSceneObject().GetTransform(), item, *price));
    }
}

} // namespace Quillmere
