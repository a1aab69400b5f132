/*
 * Fills a carousel with the deliveries open to the player and keeps the details beside it in step
 * with the selection. Awake finds the parts and wires the arrows and the carousel's two callbacks;
 * OpenMenu then lists the deliveries. A selection goes through SelectDelivery, which fills the
 * texts, sets the arrows and passes the chest's items to ShowItems, while a click goes to
 * PurchaseDelivery. Initialise has to come before opening, selecting or buying, because the
 * managers are used without null checks, whereas parts missing from the scene are skipped.
 */
#include "ui/menus/DeliveryMenu.h"

#include <map>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/HorizontalItemScroller.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PanelPart.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/menus/ShopDeliveryPurchase.h"

namespace Quillmere {

void DeliveryMenu::Initialise(AudioManager& audioManager, UIManager& uiManager,
                              BlockerManager& blockerManager, DataManager& dataManager,
                              PlayerManager& playerManager, Managers::DeliveryManager& deliveryManager,
                              AssetManager& assetManager, CurrencyUI& currencyUI, MainMenu& mainMenu,
                              LocalisationManager& localisationManager, Engine::SceneManager& sceneManager) {
    MenuBase::Initialise(audioManager, uiManager, blockerManager);
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _deliveryManager = &deliveryManager;
    _assetManager = &assetManager;
    _currencyUI = &currencyUI;
    _mainMenu = &mainMenu;
    _localisationManager = &localisationManager;
    _templates = sceneManager.GetProjectContainer().GetTemplateLoader();
}

void DeliveryMenu::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    _leftArrow = PanelPart<Engine::Button>(self, LeftArrowPath);
    _rightArrow = PanelPart<Engine::Button>(self, RightArrowPath);
    // These four parts are looked up inside the container, so without it the carousel stays null
    // too, and RebuildItemPanels and StepSelection return at once.
    if (Engine::SceneObject* shops = PanelObject(self, ShopsContainerPath)) {
        _carousel = PanelPart<HorizontalItemScroller>(*shops, CarouselPath);
        _title = PanelPart<Engine::Text>(*shops, TitlePath);
        _price = PanelPart<Engine::Text>(*shops, PricePath);
        _description = PanelPart<Engine::Text>(*shops, DescriptionPath);
    }
    _itemsContent = PanelObject(self, ItemsContentPath);
    if (_itemsContent) _itemPanel = PanelObject(*_itemsContent, ItemPanelName);
    // The handlers capture this, so each subscription is held in a member and does not outlive the
    // menu.
    if (_leftArrow) _left = _leftArrow->OnClick.SubscribeScoped([this] { StepSelection(-1); });
    if (_rightArrow) _right = _rightArrow->OnClick.SubscribeScoped([this] { StepSelection(1); });
    if (_carousel) {
        _carousel->onSelection = [this](const std::string& id) { SelectDelivery(id); };
        _carousel->onClick = [this](const std::string& id) { PurchaseDelivery(id); };
    }
}

void DeliveryMenu::OpenMenu() {
    MenuBase::OpenMenu();
    RebuildItemPanels();
}

void DeliveryMenu::RebuildItemPanels() {
    if (!_carousel) return;
    const float level = _playerManager->GetPlayerLevel();
    std::vector<std::string> ids;
    std::map<std::string, float> timers;
    for (const DeliveryData& delivery : _dataManager->GetDeliveryData()) {
        // A delivery unlocking at level 3 is left out at level 2 and listed from 3 on.
        if (delivery.levelUnlocked > level) continue;
        ids.push_back(delivery.id);
        const std::int64_t remaining = _deliveryManager->GetDeliveryTimeRemaining(delivery.id);
        // Only cooling deliveries get an entry; one with 0 seconds left has no timer at all.
        if (remaining > 0) timers[delivery.id] = static_cast<float>(remaining);
    }
    // The items go in before the timers, which refer to them by the same ids.
    _carousel->SetItems(ids);
    _carousel->AddTimersToButtons(timers);
}

void DeliveryMenu::StepSelection(int step) {
    if (!_carousel) return;
    // The new index is not range-checked here: SelectDelivery hides the arrow that would step past
    // either end.
    _carousel->UpdateSelectedButtonTo(_carousel->GetIndexOfSelectedButton(_carousel->SelectedItemID()) +
                                      step);
}

void DeliveryMenu::SelectDelivery(const std::string& deliveryID) {
    const DeliveryData* data = _dataManager->GetDeliveryDataByID(deliveryID);
    // An unknown id leaves the previous details, arrows and pictures in place and raises no event.
    if (!data) return;
    if (_title) _title->SetText(_localisationManager->GetStringByID(data->name));
    if (_price)
        _price->SetText(GameConstants::CURRENCYID_TO_EMOJIINDEX.at("_BC") + " " +
                        std::to_string(data->value));
    if (_description)
        _description->SetText(
            _localisationManager->GetStringByID(_dataManager->GetItemDescription(deliveryID).value_or("")));
    if (_carousel) {
        // With four buttons, index 0 hides the left arrow and index 3 the right one, as 3 + 1 is
        // not below 4. A single button hides both.
        const int index = _carousel->GetIndexOfSelectedButton(deliveryID);
        if (_leftArrow) _leftArrow->GetSceneObject().SetActive(index > 0);
        if (_rightArrow) _rightArrow->GetSceneObject().SetActive(index + 1 < _carousel->GetNumButtons());
    }
    ShowItems(_deliveryManager->GetAllPossibleItemsForDelivery(deliveryID));
    // Raised last, so listeners find the details already filled.
    OnSelectionUpdated.Raise(deliveryID);
}

// The first item reuses the picture already in the scene and each further one gets a copy, so five
// items make four copies. Copies of the previous selection are destroyed first, even when there is
// no first picture to fill.
void DeliveryMenu::ShowItems(const std::vector<std::string>& items) {
    for (const auto& copy : _copies)
        if (copy) Engine::SceneObject::Destroy(copy.Get());
    _copies.clear();
    if (!_itemPanel) return;
    // The first picture is hidden rather than destroyed for an empty list, so that the next
    // selection can use it again.
    _itemPanel->SetActive(!items.empty());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Engine::SceneObject* picture = _itemPanel.Get();
        if (i > 0) {
            picture = _templates ? _templates->Instantiate(ItemPanelTemplate, _itemsContent, ItemPanelName)
                                 : nullptr;
            // Without a template loader or an instance the remaining items get no picture; those
            // already placed stay.
            if (!picture) return;
            _copies.emplace_back(picture);
        }
        Engine::SceneObject* icon = picture->FindChild(ItemIconPath);
        LoadSpriteInto(*_assetManager, items[i], icon ? icon->GetComponent<Engine::Image>() : nullptr);
    }
}

std::vector<Engine::SceneObject*> DeliveryMenu::ItemPictures() const {
    std::vector<Engine::SceneObject*> pictures;
    // An inactive first picture means the last delivery had no items, so it is not counted as
    // shown.
    if (_itemPanel && _itemPanel->IsActiveSelf()) pictures.push_back(_itemPanel.Get());
    for (const auto& copy : _copies)
        if (copy && !copy->IsDestroyed()) pictures.push_back(copy.Get());
    return pictures;
}

void DeliveryMenu::PurchaseDelivery(const std::string& deliveryID) {
    const auto remaining =
        ShopDeliveryPurchase{*_dataManager, *_playerManager, *_currencyUI, *_deliveryManager, *_mainMenu}.Buy(
            deliveryID);
    // Only a positive remaining time puts a timer on the bought delivery's button; an empty result
    // or 0 leaves the carousel as it is.
    if (remaining && *remaining > 0 && _carousel) _carousel->AddTimersToButtons({{deliveryID, *remaining}});
}

} // namespace Quillmere
