/*
 * Runs an item cell that shows an icon and a count and opens the item's description on a tap. The
 * factory names the cell at once but fills it through SetElements when the sprite arrives. The
 * setters call FindParts themselves, so they work before Awake too.
 */
#include "ui/menus/CraftingElement.h"

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/ItemDescriptionPanel.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

CraftingElement* CraftingElement::Factory::Create(Engine::Transform& parent, const QuantityTuple& item) {
    CraftingElement* cell = BuildUnder(parent.GetSceneObject());
    cell->GetSceneObject().SetName(item.id);
    // The handle guards against a cell destroyed while its sprite loads, as happens when the
    // inventory is rebuilt. The -1 as needed count makes SetQuant show the held count alone.
    _assetManager->GetSpriteByIDAsync(item.id, [self = Engine::Handle<CraftingElement>(cell),
                                                item](std::shared_ptr<const Engine::Sprite> sprite) {
        if (self) self->SetElements(item.id, std::move(sprite), item.quant, -1);
    });
    return cell;
}

void CraftingElement::FindParts() {
    if (_partsFound) return;
    // Set first, so a missing part is looked up once and then stays null.
    _partsFound = true;
    _icon = PanelPart<Engine::Image>(GetSceneObject(), IconPath);
    _quantity = PanelPart<Engine::Text>(GetSceneObject(), QuantityPath);
}

void CraftingElement::SetActive(bool active) {
    GetSceneObject().SetActive(active);
}

void CraftingElement::SetSprite(std::shared_ptr<const Engine::Sprite> sprite) {
    FindParts();
    if (_icon) _icon->SetSprite(std::move(sprite));
}

void CraftingElement::SetQuant(std::int32_t quantHeld, std::int32_t quantNeeded) {
    FindParts();
    if (!_quantity) return;
    if (quantNeeded < 1) {
        _quantity->SetText(std::to_string(quantHeld));
        return;
    }
    _quantity->SetText(std::to_string(quantHeld) + "/" + std::to_string(quantNeeded));
    // Holding exactly the needed number is enough: 2 of 5 gives "2/5" in the unavailable colour, 5
    // of 5 the available one.
    _quantity->SetColour(quantHeld < quantNeeded ? unavailableColor : availableColor);
}

void CraftingElement::SetElements(std::string id, std::shared_ptr<const Engine::Sprite> image,
                                  std::int32_t quantHeld, std::int32_t quantNeeded) {
    SetActive(true);
    FindParts();
    itemID = std::move(id);
    SetSprite(std::move(image));
    SetQuant(quantHeld, quantNeeded);
}

Engine::Text* CraftingElement::QuantityText() {
    FindParts();
    return _quantity;
}

void CraftingElement::OnPointerClick(Engine::PointerEventData&) {
    // The id is empty until SetElements runs, so a tap on a cell still waiting for its sprite does
    // nothing.
    if (itemDescriptionPanel && !itemID.empty()) itemDescriptionPanel->Show(itemID);
}

} // namespace Quillmere
