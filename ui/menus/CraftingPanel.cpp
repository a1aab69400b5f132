/*
 * Fills one recipe card and crafts from it. SetCraftingData keeps the recipe's id, fills the name
 * part through the base class, then writes a picture and a count for the components and binds the
 * button to Craft. Craft works from the kept id, so the card has to be filled before it can craft,
 * and it ends by filling the card again so the counts show the new stock. Pictures, texts and
 * components are matched by position alone.
 */
#include "ui/menus/CraftingPanel.h"

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsManager.h"
#include "ui/menus/LoadSpriteInto.h"

namespace Quillmere {

void CraftingPanel::Initialise(DataManager& dataManager, PlayerManager& playerManager,
                               Managers::DeliveryManager& deliveryManager,
                               Managers::AdvertisingManager& advertisingManager, AssetManager& assetManager,
                               CurrencyUI& currencyUI, EffectsManager& effectsManager, MainMenu& mainMenu,
                               LocalisationManager& localisationManager, CraftingManager& craftingManager) {
    ItemShopSubPanel::Initialise(dataManager, playerManager, deliveryManager, advertisingManager,
                                 assetManager, currencyUI, effectsManager, mainMenu, localisationManager);
    _craftingManager = &craftingManager;
}

void CraftingPanel::FindParts() {
    ItemShopSubPanel::FindParts();
    // The flag is set only once an item panel exists, so a call that comes too early leaves the
    // search to a later one, and repeated calls don't collect the same parts twice.
    if (_partsFound || !_itemPanel) return;
    _partsFound = true;
    for (Engine::Image* image : _itemPanel->GetComponentsInChildren<Engine::Image>(true))
        if (image->GetSceneObject().GetName() == QuantityImageName) _quantityImages.emplace_back(image);
    for (Engine::Text* text : _itemPanel->GetComponentsInChildren<Engine::Text>(true))
        _texts.emplace_back(text);
}

void CraftingPanel::SetCraftingData(const MarketShopData& recipeItem) {
    FindParts();
    _recipeItemID = recipeItem.id;
    FillCard(recipeItem.id, recipeItem.name);
    const std::vector<QuantityTuple>& components = recipeItem.craftedWith;
    HideItems();
    for (std::size_t i = 0; i < components.size(); ++i)
        ShowItem(i, components[i].id);
    // With two components and four images, images 0 and 1 are shown and 2 and 3 hidden; a
    // component beyond the last image gets no picture here.
    for (std::size_t i = 0; i < _quantityImages.size(); ++i) {
        if (!_quantityImages[i]) continue;
        _quantityImages[i]->GetSceneObject().SetActive(i < components.size());
        if (i < components.size()) LoadSpriteInto(*_assetManager, components[i].id, _quantityImages[i].Get());
    }
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        if (!_texts[i]) continue;
        _texts[i]->GetSceneObject().SetActive(i < components.size());
        if (i >= components.size()) continue;
        // Holding 3 of 5 gives "3 / 5" in the Cancel colour; exactly 5 of 5 already counts as
        // enough.
        const std::int32_t held = _playerManager->GetItemQuant(components[i].id);
        _texts[i]->SetText(std::to_string(held) + " / " + std::to_string(components[i].quant));
        _texts[i]->SetColour(held < components[i].quant ? GameConstants::Cancel : GameConstants::Okay);
    }
    BindButton([this] { Craft(); });
}

void CraftingPanel::Craft() {
    const MarketShopData* record = _dataManager->GetMarketShopDataForID(_recipeItemID);
    if (!record) return;
    Engine::Log::Info("Crafted Item " + _localisationManager->GetStringByID(record->name));
    // Stock is checked again at the tap, because the counts on the card date from when it was last
    // filled.
    if (_craftingManager->CanAffordToCraft(_recipeItemID)) {
        _craftingManager->CraftItem(_recipeItemID);
        if (_button)
            _effectsManager->CreateItemEffect(_button->GetSceneObject(), QuantityTuple(_recipeItemID, 1));
    }
    SetCraftingData(*record);
}

} // namespace Quillmere
