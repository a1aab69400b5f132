/*
 * Fills one delivery popup and drives its buying part through three states: a line of text, a
 * countdown, or a live purchase button. Show picks the state from the currency held and the time
 * remaining, and the countdown routine picks again when it runs out. ShowLine and
 * ShowPurchaseButton swap the two views, while EndPurchaseState drops the tap subscription and the
 * routine, the two things that could still act for an earlier delivery. Initialise has to run
 * before Show, which uses the managers without a null test.
 */
#include "ui/screens/DeliveryInformationPanel.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AnalyticsManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/DeliveryStub.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/menus/LocalisedWithValue.h"
#include "ui/screens/BackgroundImage.h"

namespace Quillmere {

void DeliveryInformationPanel::Initialise(DataManager& dataManager, AssetManager& assetManager,
                                          PlayerManager& playerManager,
                                          Managers::DeliveryManager& deliveryManager,
                                          LocalisationManager& localisationManager, MainMenu& mainMenu,
                                          AnalyticsManager& analyticsManager) {
    _dataManager = &dataManager;
    _assetManager = &assetManager;
    _playerManager = &playerManager;
    _deliveryManager = &deliveryManager;
    _localisationManager = &localisationManager;
    _mainMenu = &mainMenu;
    _analyticsManager = &analyticsManager;
}

void DeliveryInformationPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _heading = PanelPart<Engine::Text>(self, HeadingPath);
    _subHeading = PanelPart<Engine::Text>(self, SubHeadingPath);
    Engine::SceneObject* backing = PanelObject(self, BackingPath);
    // The remaining paths are relative to the backing object, so without it these parts stay null
    // and the code that uses them skips them.
    if (backing) {
        _mainImage = PanelPart<Engine::Image>(*backing, MainImagePath);
        _description = PanelPart<Engine::Text>(*backing, DescriptionPath);
        // Cells whose own active flag is off are left out for good. The flags are read here, at
        // creation, because DisableBackgroundImages later switches the kept cells off and the test
        // would then find none.
        if (Engine::SceneObject* cells = PanelObject(*backing, ItemRequirementsPath))
            for (BackgroundImage* cell : cells->GetComponentsInChildren<BackgroundImage>(true))
                if (cell->GetSceneObject().IsActiveSelf()) _backgroundImages.emplace_back(cell);
        _purchaseButton = PanelPart<Engine::Button>(*backing, PurchaseButtonPath);
        _notEnoughText = PanelPart<Engine::Text>(*backing, NotEnoughTextPath);
        _costText = PanelPart<Engine::Text>(*backing, CostTextPath);
    }
    _hiding = OnHiding().SubscribeScoped([this] { EndPurchaseState(); });
}

Engine::RectTransform* DeliveryInformationPanel::PurchaseButtonTransform() const {
    return _purchaseButton
               ? dynamic_cast<Engine::RectTransform*>(&_purchaseButton->GetSceneObject().GetTransform())
               : nullptr;
}

void DeliveryInformationPanel::Show(const std::string& deliveryID) {
    EnsureCreated();
    // Ends the old state before the id changes, so a countdown still running for the previous
    // delivery cannot put that delivery's button into the new showing.
    EndPurchaseState();
    if (!Showing()) TransitionPanel::Show(true);
    DeliveryID = deliveryID;
    const DeliveryData* found = _dataManager->GetDeliveryDataByID(deliveryID);
    if (!found) {
        Engine::Log::Error("No delivery " + deliveryID + " to show");
        return;
    }
    // Works on a copy, which is also what the countdown takes by value: the routine runs on long
    // after this call has returned.
    const DeliveryData data = *found;
    if (_heading) _heading->SetText(_localisationManager->GetStringByID(data.name));
    if (_subHeading) _subHeading->SetText(_localisationManager->GetStringByID(data.subheading));
    LoadSpriteInto(*_assetManager, deliveryID, _mainImage);
    if (_description)
        _description->SetText(
            _localisationManager->GetStringByID(_dataManager->GetItemDescription(deliveryID).value_or("")));
    if (_costText)
        _costText->SetText(GameConstants::CURRENCYID_TO_EMOJIINDEX.at("_BC") + " " +
                           std::to_string(data.value));

    DisableBackgroundImages();
    const std::vector<std::string> items = _deliveryManager->GetAllPossibleItemsForDelivery(deliveryID);
    // Stops at the shorter of the two lists: with 7 items and 5 cells the last 2 items are not
    // shown, and with 3 items the other 2 cells stay off.
    for (std::size_t i = 0; i < items.size() && i < _backgroundImages.size(); ++i) {
        // Icons can arrive after this method has returned, so the callback owns copies of the
        // handle and the item id, and tests the handle before using the cell.
        _assetManager->GetSpriteByIDAsync(items[i], [cell = _backgroundImages[i], item = items[i]](
                                                        std::shared_ptr<const Engine::Sprite> sprite) {
            if (cell) cell->SetIcon(item, std::move(sprite));
        });
    }

    const std::int32_t held = _playerManager->GetPackagesCurrency();
    const std::int64_t remaining = _deliveryManager->GetDeliveryTimeRemaining(deliveryID);
    // The price is tested before the cooldown, so a player holding 40 against a price of 50 gets
    // the "NOMONEY" line even while time remains. Holding exactly 50 is enough.
    if (held < data.value) {
        ShowLine(_localisationManager->GetStringByID("NOMONEY"));
    } else if (remaining > 0) {
        // The routine writes the text but does not switch the line on or the button off, so this
        // empty line sets up both before it starts.
        ShowLine("");
        _countdown = StartRoutine(CountdownPurchase(data, remaining));
    } else {
        ShowPurchaseButton(deliveryID);
    }
}

void DeliveryInformationPanel::ShowPurchaseButton(const std::string& deliveryID) {
    if (_notEnoughText) _notEnoughText->GetSceneObject().SetActive(false);
    if (!_purchaseButton) return;
    _purchaseButton->GetSceneObject().SetActive(true);
    // The id is captured by value, so the tap does not depend on the caller's string or on a later
    // change of DeliveryID.
    _purchaseTap =
        _purchaseButton->OnClick.SubscribeScoped([this, deliveryID] { PurchaseDelivery(deliveryID); });
}

void DeliveryInformationPanel::ShowLine(const std::string& text) {
    if (_purchaseButton) _purchaseButton->GetSceneObject().SetActive(false);
    if (!_notEnoughText) return;
    _notEnoughText->GetSceneObject().SetActive(true);
    _notEnoughText->SetText(text);
}

void DeliveryInformationPanel::EndPurchaseState() {
    _purchaseTap.Reset();
    // The stored id is cleared as it is handed over, so a second call, such as a hide followed by
    // a disable, finds nothing left to stop.
    if (_countdown) StopRoutine(std::exchange(_countdown, Engine::RoutineId{}));
}

Engine::Routine DeliveryInformationPanel::CountdownPurchase(DeliveryData data, std::int64_t timeRemaining) {
    // Counts its own waits and does not ask the delivery manager again. From 3 it writes the lines
    // for 3, 2 and 1, a second apart, and leaves the loop one second after the last.
    while (timeRemaining > 0) {
        if (_notEnoughText)
            _notEnoughText->SetText(LocalisedWithValue(*_localisationManager, "PURCHASEAVAIL",
                                                       DeliveryStub::MinutesAndSeconds(timeRemaining)));
        co_await Engine::WaitForSeconds{1.0f};
        --timeRemaining;
    }
    // The routine is about to finish by itself, so it forgets its id first and EndPurchaseState
    // will not try to stop it. Show starts it with time above 0, so it has waited at least once
    // and the id is already stored by now.
    _countdown = {};
    // The currency is read afresh because it may have changed during the wait; the check made in
    // Show is as old as the countdown.
    if (_playerManager->GetPackagesCurrency() < data.value) {
        ShowLine(_localisationManager->GetStringByID("NOMONEY"));
    } else {
        ShowPurchaseButton(data.id);
    }
}

void DeliveryInformationPanel::PurchaseDelivery(const std::string& deliveryID) {
    const std::int32_t held = _playerManager->GetPackagesCurrency();
    _purchaseTap.Reset();
    Hide();
    _mainMenu->ChangeActiveMenu(Menu::None);
    bool purchased = false;
    // Listens just for the length of this call, so the purchase has to be announced before
    // BeginDelivery returns to be counted. Another delivery's announcement neither sets the flag
    // nor clears it.
    Engine::Subscription bought = _deliveryManager->OnDeliveryPurchased.SubscribeScoped(
        [&purchased, &deliveryID](const std::string& id) { purchased = purchased || id == deliveryID; });
    _deliveryManager->BeginDelivery(deliveryID);
    if (purchased) _analyticsManager->SendBuyVendorItemEvent(deliveryID, held);
}

void DeliveryInformationPanel::DisableBackgroundImages() {
    for (const Engine::Handle<BackgroundImage>& cell : _backgroundImages)
        if (cell) cell->SetActive(false);
}

} // namespace Quillmere
