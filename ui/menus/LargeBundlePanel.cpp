/*
 * Builds a bundle panel under the given parent's scene object, names it by the record's id and
 * fills it through SetData before handing it back, so the caller receives a panel that already has
 * its record.
 */
#include "ui/menus/LargeBundlePanel.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/services/AnalyticsManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Quillmere {

LargeBundlePanel* LargeBundlePanel::Factory::Create(Engine::Transform& parent,
                                                    const CashShopItemData& record) {
    LargeBundlePanel* panel = BuildUnder(parent.GetSceneObject());
    panel->GetSceneObject().SetName(record.id);
    panel->SetData(record);
    return panel;
}

} // namespace Quillmere
