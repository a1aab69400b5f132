/*
 * Looks up an item's shop entry, fills the panel's title, description and picture from it and then
 * queues the panel as a popup. The queue opens it later through the show action set in
 * ConfigurePopUpData, which hands ShowPanel the continuation to keep for closing. Texts are in
 * place before queuing, while the picture comes through a callback that may run after it.
 * Initialise must have supplied the three managers before an item is shown.
 */
#include "ui/framework/ItemDescriptionPanel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {
namespace {

// Show compares these with the whole id, so an id that only contains one of them still goes on to
// the shop lookup.
constexpr std::array<std::string_view, 3> kSlotIcons = {"_I_slot_plantIcon", "_I_slot_amenityIcon",
                                                        "_I_slot_nestIcon"};

} // namespace

void ItemDescriptionPanel::Initialise(DataManager& dataManager, AssetManager& assetManager,
                                      LocalisationManager& localisationManager) {
    _dataManager = &dataManager;
    _assetManager = &assetManager;
    _localisationManager = &localisationManager;
}

void ItemDescriptionPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _title = PanelPart<Engine::Text>(self, TitlePath);
    _description = PanelPart<Engine::Text>(self, DescriptionPath);
    _thumbnail = PanelPart<Engine::Image>(self, ThumbnailPath);
}

void ItemDescriptionPanel::Show(const std::string& itemID) {
    // Tested before the lookup, so that a tap on one of these icons returns without the warning
    // below.
    if (std::find(kSlotIcons.begin(), kSlotIcons.end(), itemID) != kSlotIcons.end()) return;
    const MarketShopData* item = _dataManager->GetMarketShopDataForID(itemID);
    if (!item) {
        // The preview rows carry icons that are no items: nothing to describe.
        Engine::Log::Warning(itemID + " has no shop entry: no item description");
        return;
    }
    // The part pointers are null until OnCreated has found them, and the null checks below would
    // then skip the texts without a word.
    EnsureCreated();
    if (_title) _title->SetText(_localisationManager->GetStringByID(item->name));
    if (_description) {
        const std::optional<std::string> description = _dataManager->GetItemDescription(itemID);
        // An item without a description writes an empty text, which clears what an earlier item
        // left in the label.
        _description->SetText(description ? _localisationManager->GetStringByID(*description) : "");
    }
    // The callback captures a handle to the image and not the panel, so a sprite that arrives
    // after the image is gone is dropped.
    _assetManager->GetSpriteByIDAsync(itemID,
                                      [thumbnail = _thumbnail](std::shared_ptr<const Engine::Sprite> sprite) {
                                          if (thumbnail) thumbnail->SetSprite(std::move(sprite));
                                      });
    AddPopUp();
}

void ItemDescriptionPanel::ShowPanel(std::function<void()> onCloseAction) {
    _onCloseAction = std::move(onCloseAction);
    TransitionPanel::Show(true);
}

void ItemDescriptionPanel::Hide() {
    // Without this test, closing a panel that is not showing would raise OnHidden again.
    if (!Showing()) return;
    // An inactive panel skips the base's slide and sound, and with them its end steps: run them here,
    // or OnHidden never comes.
    GetSceneObject().SetActive(false);
    TransitionPanel::Hide();
    PlaceOffScreen();
    OnHidden().Raise();
}

void ItemDescriptionPanel::ConfigurePopUpData() {
    _popUpData->id = "ItemDescriptionPanel";
    _popUpData->Priority = 2;
    _popUpData->SetPopUp(*this, this);
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowPanel(std::move(next)); };
}

} // namespace Quillmere
