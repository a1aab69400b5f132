/*
 * Asks the player how to pay for restoring a nest's charges and carries the choice out. Show keeps
 * a pointer to the nest and sets the buttons and cost cells from its recipe. Three taps can lead
 * to RestoreAndHide: paying the recipe, paying a supplement for what is missing, or watching a
 * video. The two paid ways check the player's holdings again at the tap, since these can change
 * after Show.
 */
#include "interaction/panels/CleaningConfirmationPanel.h"

#include <algorithm>
#include <stdexcept>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/GameConstants.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/VideoAdManager.h"
#include "ui/menus/CraftingElement.h"
#include "world/entities/FurnitureEntity.h"

namespace Quillmere {

void CleaningConfirmationPanel::Initialise(PlayerManager& playerManager, AssetManager& assetManager,
                                           CraftingManager& craftingManager,
                                           LocalisationManager& localisationManager,
                                           VideoAdManager& videoAdManager) {
    _playerManager = &playerManager;
    _assetManager = &assetManager;
    _craftingManager = &craftingManager;
    _localisationManager = &localisationManager;
    _videoAdManager = &videoAdManager;
    EnsureCreated();
}

void CleaningConfirmationPanel::OnCreated() {
    TransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    // The panel is created inactive: the cells counted are those the template itself switches on.
    if (Engine::SceneObject* cost = PanelObject(self, CostPath))
        for (CraftingElement* cell : cost->GetComponentsInChildren<CraftingElement>(true))
            if (cell->GetSceneObject().IsActiveSelf()) _costCells.push_back(cell);
    _cleanButton = PanelPart<Engine::Button>(self, CleanButtonPath);
    _getItemsButton = PanelPart<Engine::Button>(self, GetItemsButtonPath);
    _freeCleanButton = PanelPart<Engine::Button>(self, FreeCleanButtonPath);
    if (_getItemsButton)
        _getItemsText = _getItemsButton->GetSceneObject().GetComponentInChildren<Engine::Text>(true);
    if (_cleanButton) _taps.push_back(_cleanButton->OnClick.SubscribeScoped([this] { CleanButtonTapped(); }));
    if (_getItemsButton)
        _taps.push_back(_getItemsButton->OnClick.SubscribeScoped([this] { GetItemsButtonTapped(); }));
    if (_freeCleanButton)
        _taps.push_back(_freeCleanButton->OnClick.SubscribeScoped([this] { FreeCleanButtonTapped(); }));
}

Engine::Transform* CleaningConfirmationPanel::CleanButtonTransform() const {
    return _cleanButton ? &_cleanButton->GetSceneObject().GetTransform() : nullptr;
}

// Returns a reference into the nest and follows _nest unchecked, so a caller must make sure a nest
// is set.
const std::vector<QuantityTuple>& CleaningConfirmationPanel::Recipe() const {
    return _nest->Data.craftedWith;
}

void CleaningConfirmationPanel::Show(FurnitureEntity& nest) {
    EnsureCreated();
    TransitionPanel::Show(true);
    _nest = &nest;
    const std::vector<QuantityTuple>& recipe = Recipe();
    // When items are short the clean button stays visible but cannot be pressed, and the get-items
    // button appears with the price of the supplement.
    const bool affordable = _playerManager->HasRequiredItems(recipe);
    if (_cleanButton) _cleanButton->SetInteractable(affordable);
    if (_getItemsButton) _getItemsButton->GetSceneObject().SetActive(!affordable);
    if (!affordable && _getItemsText) {
        const QuantityTuple supplement = _craftingManager->GetCraftSupplementCost(recipe);
        _getItemsText->SetText(GameConstants::CURRENCYID_TO_EMOJIINDEX.at("_BC") + " " +
                               std::to_string(supplement.quant) + "\n " +
                               _localisationManager->GetStringByID("GETITEMS"));
    }
    // The cells are matched to the recipe by position: two entries over four cells fill the first
    // two and switch off the rest. An entry past the last cell is not displayed, yet it still
    // counts in the check and the payment.
    for (std::size_t i = 0; i < _costCells.size(); ++i) {
        CraftingElement* cell = _costCells[i];
        if (i >= recipe.size()) {
            cell->SetActive(false);
            continue;
        }
        const QuantityTuple& entry = recipe[i];
        cell->SetActive(true);
        cell->SetQuant(_playerManager->GetItemQuant(entry.id), entry.quant);
        _assetManager->GetSpriteByIDAsync(entry.id, [target = Engine::Handle<CraftingElement>(cell)](
                                                        std::shared_ptr<const Engine::Sprite> sprite) {
            if (target) target->SetSprite(std::move(sprite));
        });
    }
}

void CleaningConfirmationPanel::RestoreAndHide() {
    if (_nest) _nest->RegainAllCharges();
    Hide();
}

void CleaningConfirmationPanel::CleanButtonTapped() {
    if (!_nest || !_playerManager->HasRequiredItems(Recipe())) return;
    _playerManager->RemoveItems(Recipe());
    RestoreAndHide();
}

void CleaningConfirmationPanel::GetItemsButtonTapped() {
    if (!_nest) return;
    // Recipe and supplement are settled before anything is removed, so the price is the one for
    // what the player held at the tap.
    const std::vector<QuantityTuple> recipe = Recipe();
    const QuantityTuple supplement = _craftingManager->GetCraftSupplementCost(recipe);
    // Checked before the loop, so a player who cannot pay the supplement loses no items.
    if (!_playerManager->HasRequiredItem(supplement)) return;
    // What is held of each entry goes, up to its need; the supplement pays for the rest.
    for (const QuantityTuple& entry : recipe) {
        // With 5 needed, 3 held gives up 3 and 9 held gives up 5; with none held, nothing is
        // removed.
        const std::int32_t held = std::min(_playerManager->GetItemQuant(entry.id), entry.quant);
        if (held > 0) _playerManager->RemoveItem(entry.id, held);
    }
    _playerManager->RemoveItem(supplement);
    RestoreAndHide();
}

void CleaningConfirmationPanel::FreeCleanButtonTapped() {
    // The callback can come after the panel is gone, hence the handle. No items are taken this
    // way, and the charges come back only when the video manager calls back.
    _videoAdManager->ShowVideo([panel = Engine::Handle<CleaningConfirmationPanel>(this)] {
        if (panel && panel->_nest) panel->RestoreAndHide();
    });
}

void CleaningConfirmationPanel::ConfigurePopUpData() {
    // Show opens the panel through the base class itself, so it needs no popup data, and a call
    // here is a programming error.
    throw std::logic_error("CleaningConfirmationPanel is shown directly, never queued");
}

} // namespace Quillmere
