/*
 * Fills and drives one accessory cell. The factory builds the cell under its parent and hands it
 * the accessory, which settles the sprite id and starts the load. Unlocked searches the player's
 * list at each call, so a tap follows the present state while the icon keeps the one from the last
 * SetAccessory.
 */
#include "interaction/panels/AccessoryStub.h"

#include <algorithm>

#include "core/content/AssetManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/LoadSpriteInto.h"

namespace Quillmere {

AccessoryStub* AccessoryStub::Factory::Create(Engine::Transform& parent, const AccessoryData& data) {
    AccessoryStub* cell = BuildUnder(parent.GetSceneObject());
    cell->SetAccessory(data);
    return cell;
}

void AccessoryStub::Initialise(AssetManager& assetManager, PlayerManager& playerManager) {
    _assetManager = &assetManager;
    _playerManager = &playerManager;
}

void AccessoryStub::EnsureCreated() {
    // Awake, SetAccessory or Highlight may come first; the flag keeps the tap from being bound
    // twice and the original colour from being read after a highlight changed it.
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _background = self.GetComponent<Engine::Image>();
    if (_background) _unhighlightColor = _background->GetColour();
    _icon = PanelPart<Engine::Image>(self, IconPath);
    if (auto* button = self.GetComponent<Engine::Button>())
        _tap = button->OnClick.SubscribeScoped([this] { OnTap(); });
}

void AccessoryStub::SetAccessory(const AccessoryData& data) {
    EnsureCreated();
    _data = data;
    // _data is set first because Unlocked compares its id: "_A003" stays "_A003" when unlocked and
    // becomes "_A003_outline" otherwise.
    _iconID = Unlocked() ? data.id : data.id + OutlineSuffix;
    LoadSpriteInto(*_assetManager, _iconID, _icon);
}

bool AccessoryStub::Unlocked() const {
    const std::vector<std::string>& unlocked = _playerManager->GetPlayerInstance().UnlockedAccessories;
    return std::find(unlocked.begin(), unlocked.end(), _data.id) != unlocked.end();
}

void AccessoryStub::OnTap() {
    if (Unlocked()) OnTapped.Raise(*this);
}

void AccessoryStub::Highlight(bool highlight) {
    EnsureCreated();
    if (_background) _background->SetColour(highlight ? HighlightColor : _unhighlightColor);
}

} // namespace Quillmere
