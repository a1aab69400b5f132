/*
 * Presents one recipe and lets the player craft it, or buy the missing components and craft at
 * once. Show rebuilds the whole state for an item: texts, cells, the shortage with its price, and
 * the tap handlers that fit. GetItems relies on the shortage left by the latest Show and then
 * continues into CraftItem, the common end of both buttons, which also closes the panel. Handlers
 * live only between a Show and the next Show, craft or hide.
 */
#include "ui/screens/CraftingInformationPanel.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AudioManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/CraftingElement.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/LoadSpriteInto.h"

namespace Quillmere {

void CraftingInformationPanel::Initialise(DataManager& dataManager, PlayerManager& playerManager,
                                          AssetManager& assetManager, CraftingManager& craftingManager,
                                          EffectsManager& effectsManager,
                                          LocalisationManager& localisationManager,
                                          CraftingMenuRefactor& craftingMenu, MainMenu& mainMenu,
                                          AudioManager& audioManager) {
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _assetManager = &assetManager;
    _craftingManager = &craftingManager;
    _effectsManager = &effectsManager;
    _localisationManager = &localisationManager;
    _craftingMenu = &craftingMenu;
    _mainMenu = &mainMenu;
    _audio = &audioManager;
}

void CraftingInformationPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _headingText = PanelPart<Engine::Text>(self, HeadingPath);
    // The remaining parts all sit under the backing. Without it they stay null and the cell list
    // stays empty, which is why Show tests each part before using it.
    if (Engine::SceneObject* backing = PanelObject(self, BackingPath)) {
        _mainCraftedItemImage = PanelPart<Engine::Image>(*backing, MainImagePath);
        _descriptionText = PanelPart<Engine::Text>(*backing, DescriptionPath);
        _unableToCraftText = PanelObject(*backing, NotEnoughTextPath);
        _freePurchaseText = PanelObject(*backing, FreePurchaseTextPath);
        if (Engine::SceneObject* cells = PanelObject(*backing, ItemRequirementsPath))
            for (CraftingElement* cell : cells->GetComponentsInChildren<CraftingElement>(true))
                _craftingRequirements.emplace_back(cell);
        _craftButton = PanelPart<Engine::Button>(*backing, CraftButtonPath);
        _getItemsButton = PanelPart<Engine::Button>(*backing, GetItemsButtonPath);
        _getItemsText = PanelPart<Engine::Text>(*backing, GetItemsTextPath);
    }
    _hiding = OnHiding().SubscribeScoped([this] { RemoveButtonListeners(); });
}

// Gives null when there is no craft button or when its transform is not a RectTransform.
Engine::RectTransform* CraftingInformationPanel::CraftButtonTransform() const {
    return _craftButton ? dynamic_cast<Engine::RectTransform*>(&_craftButton->GetSceneObject().GetTransform())
                        : nullptr;
}

void CraftingInformationPanel::Show(const std::string& craftingItemID) {
    // The parts are looked up in OnCreated, so the panel must be created before anything is filled
    // in.
    EnsureCreated();
    ItemID = craftingItemID;
    // Cells and handlers of the former item are cleared before the record lookup. If that lookup
    // fails, the early return leaves no button that would still act on the former item.
    EnableItemRequirements(false);
    RemoveButtonListeners();
    const MarketShopData* record = _dataManager->GetMarketShopDataForID(craftingItemID);
    if (!record) {
        Engine::Log::Error("No recipe item " + craftingItemID + " to show");
        return;
    }
    if (_headingText) _headingText->SetText(_localisationManager->GetStringByID(record->name));
    if (_descriptionText)
        _descriptionText->SetText(_localisationManager->GetStringByID(
            _dataManager->GetItemDescription(craftingItemID).value_or("")));
    LoadSpriteInto(*_assetManager, craftingItemID, _mainCraftedItemImage);

    const bool free = _craftingManager->HasFreePurchasesRemaining(craftingItemID);
    // A free craft needs no components, so its cells stay disabled. Otherwise the loop stops at
    // the shorter of the component list and the cell list.
    if (!free) {
        for (std::size_t i = 0; i < record->craftedWith.size() && i < _craftingRequirements.size(); ++i) {
            const QuantityTuple component = record->craftedWith[i];
            // The callback owns copies of what it needs and checks the cell's handle. The held
            // quantity is read when the sprite arrives, not when it is requested.
            _assetManager->GetSpriteByIDAsync(
                component.id, [cell = _craftingRequirements[i], component,
                               player = _playerManager](std::shared_ptr<const Engine::Sprite> sprite) {
                    if (cell)
                        cell->SetElements(component.id, std::move(sprite), player->GetItemQuant(component.id),
                                          component.quant);
                });
        }
    }

    // Reset on both paths, so that a shortage worked out for another item cannot be bought later.
    _missing.clear();
    _missingPrice = 0;
    if (_craftingManager->CanAffordToCraft(craftingItemID)) {
        if (_freePurchaseText) _freePurchaseText->SetActive(free);
        if (_unableToCraftText) _unableToCraftText->SetActive(false);
        if (_craftButton) {
            if (auto* image = _craftButton->GetSceneObject().GetComponent<Engine::Image>())
                image->SetAlpha(1.0f);
            // The id is captured by value because the argument of Show is a reference that may not
            // outlive the call.
            _craftTap = _craftButton->OnClick.SubscribeScoped([this, craftingItemID] {
                // A craft that made nothing makes no crafting sound.
                if (CraftItem(craftingItemID, *_craftButton))
                    _audio->PlayAudioClipOneShot("SFX/Craft_Item", AudioGlobalClipTypes::SFX);
            });
        }
        if (_getItemsButton) _getItemsButton->GetSceneObject().SetActive(false);
    } else {
        if (_freePurchaseText) _freePurchaseText->SetActive(false);
        if (_unableToCraftText) _unableToCraftText->SetActive(true);
        // The craft button is only dimmed here; it does nothing when tapped because its handler
        // was removed above and none is added on this path.
        if (_craftButton)
            if (auto* image = _craftButton->GetSceneObject().GetComponent<Engine::Image>())
                image->SetAlpha(0.5f);
        // Adds up the recipe value of each missing unit, then doubles the sum. Needing 5 and
        // holding 2 at value 10 gives 3 * 10 = 30; needing 4 and holding 1 at value 5 gives 15;
        // the price is 2 * 45 = 90.
        std::int32_t sum = 0;
        for (const QuantityTuple& component : record->craftedWith) {
            const std::int32_t held = _playerManager->GetItemQuant(component.id);
            if (held >= component.quant) continue;
            const std::int32_t missing = component.quant - held;
            const MarketShopData* recipe = _dataManager->GetRecipeItemByID(component.id);
            // A component without a recipe record adds nothing to the price but is still listed as
            // missing, and so is still granted.
            sum += (recipe ? recipe->value : 0) * missing;
            _missing.emplace_back(component.id, missing);
        }
        _missingPrice = 2 * sum;
        if (_getItemsButton) {
            _getItemsButton->GetSceneObject().SetActive(true);
            if (_getItemsText)
                _getItemsText->SetText(GameConstants::CURRENCYID_TO_EMOJIINDEX.at("_BC") + " " +
                                       std::to_string(_missingPrice) + "\n " +
                                       _localisationManager->GetStringByID("GETITEMS"));
            // Having exactly the price is enough. When it is too high the button stays visible at
            // half alpha, with no handler.
            const bool affordable = _playerManager->GetPackagesCurrency() >= _missingPrice;
            if (auto* image = _getItemsButton->GetSceneObject().GetComponent<Engine::Image>())
                image->SetAlpha(affordable ? 1.0f : 0.5f);
            if (affordable)
                _getItemsTap = _getItemsButton->OnClick.SubscribeScoped(
                    [this, craftingItemID] { GetItems(craftingItemID); });
        }
    }
    // A panel that is already showing is just refilled, without starting the transition again.
    if (!Showing()) TransitionPanel::Show(true);
}

void CraftingInformationPanel::GetItems(const std::string& id) {
    // Payment comes first: if the removal fails, nothing is granted or crafted. The price and the
    // list are those of the latest Show and are not worked out again here.
    if (!_playerManager->RemoveItem("_BC", _missingPrice)) return;
    for (const QuantityTuple& component : _missing)
        _playerManager->AddItem(component);
    _audio->PlayAudioClipOneShot("SFX/Purchasing", AudioGlobalClipTypes::SFX);
    if (_getItemsButton) CraftItem(id, *_getItemsButton);
}

// Checks affordability again, since holdings may have changed since Show. The panel closes whether
// or not anything was made; the return value tells the caller which, so that the craft sound can
// be left out.
bool CraftingInformationPanel::CraftItem(const std::string& id, Engine::Button& button) {
    bool crafted = false;
    if (_craftingManager->CanAffordToCraft(id)) {
        _craftingManager->CraftItem(id);
        _effectsManager->CreateItemEffect(button.GetSceneObject(), QuantityTuple(id, 1));
        crafted = true;
    }
    // The id can refer to the string captured by the handler being reset, so nothing below reads
    // it.
    if (&button == _craftButton) _craftTap.Reset();
    if (&button == _getItemsButton) _getItemsTap.Reset();
    _craftingMenu->ChangeView(-1);
    Hide();
    _mainMenu->ChangeActiveMenu(Menu::None);
    return crafted;
}

void CraftingInformationPanel::EnableItemRequirements(bool enabled) {
    for (const Engine::Handle<CraftingElement>& cell : _craftingRequirements)
        if (cell) cell->SetActive(enabled);
}

// Called at the start of Show and whenever the panel hides, so a hidden panel keeps no tap
// handlers.
void CraftingInformationPanel::RemoveButtonListeners() {
    _craftTap.Reset();
    _getItemsTap.Reset();
}

} // namespace Quillmere
