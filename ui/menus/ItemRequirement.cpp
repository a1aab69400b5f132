/*
 * Fills a requirement cell on demand, finding its image and text parts at first use.
 */
#include "ui/menus/ItemRequirement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

// Both Awake and the setter come here, so a cell can be filled before it has awoken. The flag is
// set even when a part is missing, so the search is not repeated.
void ItemRequirement::FindParts() {
    if (_partsFound) return;
    _partsFound = true;
    _image = PanelPart<Engine::Image>(GetSceneObject(), ImagePath);
    _ingredient = PanelPart<Engine::Image>(GetSceneObject(), IngredientPath);
    _text = PanelPart<Engine::Text>(GetSceneObject(), TextPath);
}

void ItemRequirement::SetItemRequirement(Engine::Colour colour, std::shared_ptr<const Engine::Sprite> sprite,
                                         const std::string& cost) {
    if (GetSceneObject().IsDestroyed()) return;
    FindParts();
    if (_image) _image->SetColour(colour);
    if (_ingredient) _ingredient->SetSprite(std::move(sprite));
    if (_text) _text->SetText(cost);
    // Activated last, so the cell appears with its new content.
    GetSceneObject().SetActive(true);
}

} // namespace Quillmere
