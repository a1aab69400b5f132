/*
 * Builds a bundle panel from its template under the given parent, names its scene object after the
 * pack's id and fills it from the catalogue record through SetData.
 */
#include "ui/menus/SmallBundlePanel.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/services/AnalyticsManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Quillmere {

SmallBundlePanel* SmallBundlePanel::Factory::Create(Engine::Transform& parent,
                                                    const CashShopItemData& record) {
    SmallBundlePanel* panel = BuildUnder(parent.GetSceneObject());
    panel->GetSceneObject().SetName(record.id);
    // Filled last, once the panel has its parent and name.
    panel->SetData(record);
    return panel;
}

} // namespace Quillmere
