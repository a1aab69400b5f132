/*
 * Shows one pack item's icon and quantity and opens its description when tapped. SetElements
 * stores the item's id, which a later click passes to the description panel.
 */
#include "ui/menus/PackItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/ItemDescriptionPanel.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

void PackItem::FindParts() {
    if (_partsFound) return;
    _partsFound = true;
    _background = GetSceneObject().GetComponent<Engine::Image>();
    _icon = PanelPart<Engine::Image>(GetSceneObject(), IconPath);
    _quantity = PanelPart<Engine::Text>(GetSceneObject(), QuantityPath);
}

void PackItem::SetElements(std::string id, std::shared_ptr<const Engine::Sprite> background,
                           std::shared_ptr<const Engine::Sprite> icon, std::int32_t quantity) {
    // Repeated here so that filling does not depend on Awake having run; after the first call it
    // returns at once.
    FindParts();
    SetActive(true);
    _itemID = std::move(id);
    if (_icon) _icon->SetSprite(std::move(icon));
    if (_quantity) _quantity->SetText(std::to_string(quantity));
    if (background && _background) _background->SetSprite(std::move(background));
}

void PackItem::SetActive(bool active) {
    GetSceneObject().SetActive(active);
}

void PackItem::OnPointerClick(Engine::PointerEventData&) {
    // An item not yet filled has an empty id, and the panel is optional; in either case the tap
    // does nothing.
    if (itemDescriptionPanel && !_itemID.empty()) itemDescriptionPanel->Show(_itemID);
}

} // namespace Quillmere
