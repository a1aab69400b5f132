/*
 * Holds an item id beside its icon, so that a tap can pass the id on to the description panel.
 */
#include "ui/screens/BackgroundImage.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/framework/ItemDescriptionPanel.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

void BackgroundImage::FindParts() {
    if (_partsFound) return;
    _partsFound = true;
    _backgroundImage = GetSceneObject().GetComponent<Engine::Image>();
    _iconImage = PanelPart<Engine::Image>(GetSceneObject(), IconPath);
}

void BackgroundImage::SetActive(bool active) {
    GetSceneObject().SetActive(active);
}

void BackgroundImage::SetIcon(std::string id, std::shared_ptr<const Engine::Sprite> sprite) {
    SetActive(true);
    // Filling can come before Awake, so the parts are looked up here too; the flag makes a repeat
    // harmless.
    FindParts();
    itemID = std::move(id);
    if (_iconImage) _iconImage->SetSprite(std::move(sprite));
}

void BackgroundImage::OnPointerClick(Engine::PointerEventData&) {
    // A cell that was never given an item ignores taps.
    if (itemDescriptionPanel && !itemID.empty()) itemDescriptionPanel->Show(itemID);
}

} // namespace Quillmere
