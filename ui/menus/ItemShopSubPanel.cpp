/*
 * Fills one shop card from either a delivery or a campaign and binds its button to the matching
 * purchase. Both SetShopData overloads take the same path: card texts, price, item pictures, then
 * the button. A delivery purchase can report a remaining time, which starts the blackout
 * countdown; a campaign purchase launches one item effect per reservation instead. Initialise must
 * come before a card is filled, as the managers are used unchecked.
 */
#include "ui/menus/ItemShopSubPanel.h"

#include <cmath>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PanelPart.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/menus/DeliveryStub.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/menus/ShopDeliveryPurchase.h"

namespace Quillmere {

void ItemShopSubPanel::Initialise(DataManager& dataManager, PlayerManager& playerManager,
                                  Managers::DeliveryManager& deliveryManager,
                                  Managers::AdvertisingManager& advertisingManager,
                                  AssetManager& assetManager, CurrencyUI& currencyUI,
                                  EffectsManager& effectsManager, MainMenu& mainMenu,
                                  LocalisationManager& localisationManager) {
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _deliveryManager = &deliveryManager;
    _advertisingManager = &advertisingManager;
    _assetManager = &assetManager;
    _currencyUI = &currencyUI;
    _effectsManager = &effectsManager;
    _mainMenu = &mainMenu;
    _localisationManager = &localisationManager;
}

void ItemShopSubPanel::FindParts() {
    // A second run would add the frames and icons to their lists again and hide a blackout that is
    // counting down.
    if (_found) return;
    _found = true;
    Engine::SceneObject& self = GetSceneObject();
    _shopName = PanelPart<Engine::Text>(self, ShopNamePath);
    _description = PanelPart<Engine::Text>(self, DescriptionPath);
    _button = PanelPart<Engine::Button>(self, ButtonPath);
    _cost = PanelPart<Engine::Text>(self, CostPath);
    _currency = PanelPart<Engine::Image>(self, CurrencyPath);
    _shopIcon = PanelPart<Engine::Image>(self, ShopIconPath);
    _itemPanel = PanelObject(self, ItemPanelPath);
    if (_itemPanel) {
        // Frames and icons are told apart by object name and paired by position, so the two lists
        // have to run in the same order under the panel.
        for (Engine::Image* image : _itemPanel->GetComponentsInChildren<Engine::Image>(true)) {
            if (image->GetSceneObject().GetName() == FrameName) _frames.emplace_back(image);
            if (image->GetSceneObject().GetName() == IconName) _icons.emplace_back(image);
        }
    }
    _blackout = PanelObject(self, BlackoutPath);
    _countdown = PanelPart<Engine::Text>(self, CountdownPath);
    if (_blackout) _blackout->SetActive(false);
}

void ItemShopSubPanel::FillCard(const std::string& id, const std::string& nameID) {
    // Makes sure the parts exist when a card is filled before Awake; the price, item and button
    // steps rely on this having run first.
    FindParts();
    _shownID = id;
    if (_shopName) _shopName->SetText(_localisationManager->GetStringByID(nameID));
    if (_description)
        _description->SetText(
            _localisationManager->GetStringByID(_dataManager->GetItemDescription(id).value_or("")));
    LoadSpriteInto(*_assetManager, id, _shopIcon);
}

void ItemShopSubPanel::FillPrice(int price, const char* currencyID) {
    if (_cost) _cost->SetText(std::to_string(price));
    LoadSpriteInto(*_assetManager, currencyID, _currency);
}

void ItemShopSubPanel::HideItems() {
    for (const auto& frame : _frames)
        if (frame) frame->GetSceneObject().SetActive(false);
    for (const auto& icon : _icons)
        if (icon) icon->GetSceneObject().SetActive(false);
}

// The frame and the icon are checked separately, so an index past the end of one list still shows
// the other. Items beyond both lists are left out.
void ItemShopSubPanel::ShowItem(std::size_t index, const std::string& spriteID) {
    if (index < _frames.size() && _frames[index]) _frames[index]->GetSceneObject().SetActive(true);
    if (index >= _icons.size() || !_icons[index]) return;
    _icons[index]->GetSceneObject().SetActive(true);
    LoadSpriteInto(*_assetManager, spriteID, _icons[index].Get());
}

void ItemShopSubPanel::BindButton(std::function<void()> action) {
    // The old action is dropped before the new one is bound; otherwise a tap could also buy what
    // the card showed before.
    _tap.Reset();
    if (_button) _tap = _button->OnClick.SubscribeScoped(std::move(action));
}

void ItemShopSubPanel::SetShopData(const DeliveryData& delivery) {
    FillCard(delivery.id, delivery.name);
    FillPrice(delivery.value, "_BC");
    // Clears the previous card's pictures: after a card of 5 items, one of 3 would otherwise keep
    // the fourth and fifth showing.
    HideItems();
    const std::vector<std::string> items = _deliveryManager->GetAllPossibleItemsForDelivery(delivery.id);
    for (std::size_t i = 0; i < items.size(); ++i)
        ShowItem(i, items[i]);
    // The ID is captured by value, so the button does not depend on the record outliving this
    // call.
    BindButton([this, id = delivery.id] { BuyDelivery(id); });
}

void ItemShopSubPanel::SetShopData(const AdvertisingData& campaign) {
    FillCard(campaign.id, campaign.name);
    FillPrice(campaign.value, "_SC");
    HideItems();
    for (std::size_t i = 0; i < campaign.birdsAttracted.size(); ++i)
        ShowItem(i, campaign.birdsAttracted[i].id);
    BindButton([this, id = campaign.id] { BuyCampaign(id); });
}

void ItemShopSubPanel::BuyDelivery(const std::string& deliveryID) {
    const auto remaining =
        ShopDeliveryPurchase{*_dataManager, *_playerManager, *_currencyUI, *_deliveryManager, *_mainMenu}.Buy(
            deliveryID);
    // An empty result or a time of 0 starts no countdown.
    if (remaining && *remaining > 0) EnableTimer(*remaining);
}

void ItemShopSubPanel::BuyCampaign(const std::string& campaignID) {
    const AdvertisingData* data = _dataManager->GetAdvertisingDataByID(campaignID);
    // The balance is checked here, before the manager is asked; an unknown campaign or too little
    // currency ends the tap without effect.
    if (!data || _playerManager->GetAdvertisingCurrency() < data->value) return;
    const auto reservations = _advertisingManager->BuyAdvertisement(campaignID);
    // The purchase is already made at this point; the button serves only as the starting object of
    // the effects.
    if (!_button) return;
    // The last argument grows by half for each reservation: three of them get 0, 0.5 and 1.0.
    for (std::size_t k = 0; k < reservations.size(); ++k)
        _effectsManager->CreateItemEffect(_button->GetSceneObject(),
                                          QuantityTuple(reservations[k]->birdInstance.GetVIPOrDataID(), 1),
                                          0.5f * static_cast<float>(k));
}

void ItemShopSubPanel::EnableTimer(float seconds) {
    FindParts();
    // The running count is stopped first, or two routines would write to the same text and the
    // older could hide the blackout early.
    if (_timer) StopRoutine(std::exchange(_timer, Engine::RoutineId{}));
    if (!_blackout) return;
    _blackout->SetActive(true);
    _timer = StartRoutine(Countdown(seconds));
}

// Reads the blackout's own active flag, so it can be true while a parent is hidden.
bool ItemShopSubPanel::TimerShowing() const {
    return _blackout && _blackout->IsActiveSelf();
}

Engine::Routine ItemShopSubPanel::Countdown(float seconds) {
    while (seconds > 0.0f) {
        // Rounded down to whole seconds: 61.7 is shown as 61, and the last fraction of a second as
        // 0.
        if (_countdown)
            _countdown->SetText(
                DeliveryStub::MinutesAndSeconds(static_cast<std::int64_t>(std::floor(seconds))));
        co_await Engine::NextFrame{};
        seconds -= Engine::Time::deltaTime();
    }
    // Forgets the finished routine, so a later EnableTimer does not try to stop it. A starting
    // time of 0 or less skips the loop and comes straight here.
    _timer = {};
    if (_blackout) _blackout->SetActive(false);
}

} // namespace Quillmere
