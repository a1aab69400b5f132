/*
 * Creates rows and fills them with a caption, an icon and the item id that a later tap passes to
 * the description panel. A row with a sprite id stays as its template left it until the sprite
 * request answers. Awake and SetElements share one search for the child parts, so a row can be
 * filled before it wakes.
 */
#include "ui/framework/LevelUpStub.h"

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/ItemDescriptionPanel.h"

namespace Quillmere {

void LevelUpStub::Factory::Initialise(AssetManager& assetManager) {
    _assetManager = &assetManager;
}

LevelUpStub* LevelUpStub::Factory::Create(Engine::Transform& parent, const std::string& text,
                                          const std::string& spriteID, std::optional<Engine::Colour> colour) {
    LevelUpStub* stub = BuildUnder(parent.GetSceneObject());
    if (spriteID.empty()) {
        // The colour argument is not used on this path, so the icon keeps the template's picture
        // and tint.
        stub->SetElements("", text, nullptr, std::nullopt);
        return stub;
    }
    // The row may be destroyed before the answer comes; its handle then tests false and nothing is
    // filled. The id and text are captured by copy because the caller's strings may be gone by
    // then.
    _assetManager->GetSpriteByIDAsync(spriteID, [row = Engine::Handle<LevelUpStub>(stub), spriteID, text,
                                                 colour](std::shared_ptr<const Engine::Sprite> sprite) {
        if (row) row->SetElements(spriteID, text, std::move(sprite), colour);
    });
    return stub;
}

void LevelUpStub::Initialise(ItemDescriptionPanel& itemDescriptionPanel) {
    _itemDescriptionPanel = &itemDescriptionPanel;
}

void LevelUpStub::EnsureCreated() {
    if (_created) return;
    // Set before the search, so that later calls neither look again for a missing child nor
    // subscribe to the click twice.
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* icon = self.FindChild(ImagePath)) _icon = icon->GetComponent<Engine::Image>();
    if (Engine::SceneObject* caption = self.FindChild(TextPath))
        _caption = caption->GetComponent<Engine::Text>();
    if (auto* button = self.GetComponent<Engine::Button>())
        _click = button->OnClick.SubscribeScoped([this] { HandleClicked(); });
}

void LevelUpStub::SetElements(std::string id, const std::string& text,
                              std::shared_ptr<const Engine::Sprite> sprite,
                              std::optional<Engine::Colour> colour) {
    EnsureCreated();
    _itemID = std::move(id);
    if (_caption) _caption->SetText(text);
    // A row without an icon still has its id and caption, since both are set before this return.
    if (!_icon) return;
    // A null sprite or an absent colour leaves the icon's current one in place.
    if (sprite) _icon->SetSprite(std::move(sprite));
    if (colour) _icon->SetColour(*colour);
}

void LevelUpStub::HandleClicked() {
    _itemDescriptionPanel->Show(_itemID);
}

std::string LevelUpStub::Caption() const {
    return _caption ? _caption->GetText() : std::string();
}

} // namespace Quillmere
