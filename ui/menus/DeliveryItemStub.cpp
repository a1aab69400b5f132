/*
 * Builds delivery cells that show a text and a picture and open the item's description when
 * clicked. Create fills the cell at once without a picture, then asks for the sprite and fills it
 * again when that arrives. SetElements and the two getters look up the child parts on first use,
 * so they work in any order.
 */
#include "ui/menus/DeliveryItemStub.h"

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/ItemDescriptionPanel.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

void DeliveryItemStub::Factory::Initialise(AssetManager& assetManager) {
    _assetManager = &assetManager;
}

DeliveryItemStub* DeliveryItemStub::Factory::Create(Engine::Transform& parent, const std::string& text,
                                                    const std::string& spriteID) {
    DeliveryItemStub* stub = BuildUnder(parent.GetSceneObject());
    stub->SetElements(spriteID, text, nullptr);
    if (spriteID.empty()) return stub;
    // The sprite may arrive after the cell is gone, so the callback holds a handle and tests it,
    // with its own copies of the id and text.
    _assetManager->GetSpriteByIDAsync(spriteID, [cell = Engine::Handle<DeliveryItemStub>(stub), spriteID,
                                                 text](std::shared_ptr<const Engine::Sprite> sprite) {
        if (cell) cell->SetElements(spriteID, text, std::move(sprite));
    });
    return stub;
}

void DeliveryItemStub::EnsureCreated() {
    if (_created) return;
    _created = true;
    _iconImage = PanelPart<Engine::Image>(GetSceneObject(), ImagePath);
    _iconText = PanelPart<Engine::Text>(GetSceneObject(), TextPath);
}

void DeliveryItemStub::SetElements(std::string id, const std::string& text,
                                   std::shared_ptr<const Engine::Sprite> sprite) {
    EnsureCreated();
    itemID = std::move(id);
    if (_iconText) _iconText->SetText(text);
    // A null sprite leaves the current picture in place, which lets the first fill set only the id
    // and text.
    if (_iconImage && sprite) _iconImage->SetSprite(std::move(sprite));
}

void DeliveryItemStub::OnPointerClick(Engine::PointerEventData&) {
    // A cell without an id, such as one created with an empty spriteID, ignores clicks.
    if (itemDescriptionPanel && !itemID.empty()) itemDescriptionPanel->Show(itemID);
}

Engine::Text* DeliveryItemStub::GetText() {
    EnsureCreated();
    return _iconText;
}

Engine::Image* DeliveryItemStub::GetImage() {
    EnsureCreated();
    return _iconImage;
}

} // namespace Quillmere
