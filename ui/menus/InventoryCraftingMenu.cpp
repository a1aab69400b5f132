/*
 * Turns the player's level and held items into a recipe carousel, a detail pane and an inventory
 * grid. Awake finds the parts and wires the controls; opening the menu refreshes the grid and then
 * hands the carousel its recipes, whose callbacks lead to SelectRecipe and CraftRecipe. Crafting
 * runs back through the grid refresh and the selection, so counts are read again from the player
 * manager instead of being adjusted here. Initialise has to come before the menu is opened, since
 * the managers are used without null checks.
 */
#include "ui/menus/InventoryCraftingMenu.h"

#include <algorithm>
#include <stdexcept>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/HorizontalItemScroller.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {
namespace {

constexpr Engine::Colour kMissingFlash{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void InventoryCraftingMenu::Initialise(AudioManager& audioManager, UIManager& uiManager,
                                       BlockerManager& blockerManager, DataManager& dataManager,
                                       PlayerManager& playerManager, CraftingManager& craftingManager,
                                       EffectsManager& effectsManager,
                                       QuantityTupleUI::Factory& quantityTupleFactory,
                                       LocalisationManager& localisationManager) {
    MenuBase::Initialise(audioManager, uiManager, blockerManager);
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _craftingManager = &craftingManager;
    _effectsManager = &effectsManager;
    _quantityTupleFactory = &quantityTupleFactory;
    _localisationManager = &localisationManager;
}

void InventoryCraftingMenu::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    _carousel = PanelPart<HorizontalItemScroller>(self, CarouselPath);
    _title = PanelPart<Engine::Text>(self, TitlePath);
    _description = PanelPart<Engine::Text>(self, DescriptionPath);
    _dropdown = PanelPart<Engine::Dropdown>(self, DropdownPath);
    _inventory = PanelObject(self, InventoryPath);
    _rightArrow = PanelPart<Engine::Button>(self, RightArrowPath);
    _leftArrow = PanelPart<Engine::Button>(self, LeftArrowPath);
    // Found before the inventory grid holds any: every cell of the menu is a component cell.
    for (QuantityTupleUI* cell : self.GetComponentsInChildren<QuantityTupleUI>(true))
        _componentCells.emplace_back(cell);
    // A part that is null is left unwired here and skipped wherever it is used later.
    if (_leftArrow) _left = _leftArrow->OnClick.SubscribeScoped([this] { StepSelection(-1); });
    if (_rightArrow) _right = _rightArrow->OnClick.SubscribeScoped([this] { StepSelection(1); });
    if (_dropdown)
        _sort = _dropdown->OnValueChanged.SubscribeScoped([this](int choice) { SortInventory(choice); });
    if (_carousel) {
        _carousel->onSelection = [this](const std::string& id) { SelectRecipe(id); };
        _carousel->onClick = [this](const std::string& id) { CraftRecipe(id); };
    }
}

void InventoryCraftingMenu::OpenMenu() {
    MenuBase::OpenMenu();
    // Rebuilt at each opening, so a level gained or items spent since the last one show up.
    RebuildItemPanels();
}

void InventoryCraftingMenu::RebuildItemPanels() {
    // The grid first: selecting the first recipe reads the held counts.
    RefreshInventory();
    if (!_carousel) return;
    const float level = _playerManager->GetPlayerLevel();
    std::vector<std::string> ids;
    // A recipe is listed once the level equals its levelUnlocked: 5 appears at level 5 but not at
    // 4. Records without components are left out.
    for (const MarketShopData* record : _dataManager->GetItemsThatHaveRecipes())
        if (record->levelUnlocked <= level && !record->craftedWith.empty()) ids.push_back(record->id);
    _carousel->SetItems(ids);
}

// An ID whose type lookup throws std::invalid_argument counts as no currency, so the item still
// gets a cell and the refresh goes on.
bool InventoryCraftingMenu::IsCurrency(const std::string& itemID) const {
    try {
        switch (_dataManager->GetItemTypeFromID(itemID)) {
        case ItemType::AdvertisingCurrency:
        case ItemType::DeliveryCurrency:
        case ItemType::HurryCurrency:
        case ItemType::UnlockCurrency:
        case ItemType::EventCurrency:
            return true;
        default:
            return false;
        }
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// Works in two passes over the held totals: the first updates or drops the existing cells, the
// second makes those still lacking.
void InventoryCraftingMenu::RefreshInventory() {
    if (!_inventory) return;
    // Stacks of one ID are summed, so 2 and 3 of an item give a single cell of 5. Currencies are
    // not entered; looking one up later yields 0, which the tests against 1 turn away.
    std::map<std::string, std::int32_t> held;
    for (const QuantityTuple& item : _playerManager->GetItems())
        if (!IsCurrency(item.id)) held[item.id] += item.quant;
    for (auto cell = _inventoryCells.begin(); cell != _inventoryCells.end();) {
        if (held[cell->first] >= 1 && cell->second) {
            cell->second->UpdateQuantity(held[cell->first]);
            ++cell;
            continue;
        }
        // A cell whose handle has gone empty is dropped too, and the second pass makes it anew if
        // the item is still held. The ID leaves the order list first, because erasing the map
        // entry destroys the key being compared.
        if (cell->second) cell->second->Destroy();
        std::erase(_cellOrder, cell->first);
        cell = _inventoryCells.erase(cell);
    }
    for (const QuantityTuple& item : _playerManager->GetItems()) {
        if (held[item.id] < 1 || _inventoryCells.contains(item.id)) continue;
        QuantityTupleUI* cell =
            _quantityTupleFactory->Create(_inventory->GetTransform(), QuantityTuple(item.id, held[item.id]));
        // Nothing is recorded for a cell that was not made, so the next refresh tries again.
        if (!cell) continue;
        cell->OnTap = [id = item.id] { Engine::Log::Info("Inventory item tapped: " + id); };
        // The map and the order list gain an ID together: SortInventory looks up its IDs with
        // at(), which throws on one the map lacks.
        _inventoryCells[item.id] = cell;
        _cellOrder.push_back(item.id);
    }
    SortInventory(_sortChoice);
}

void InventoryCraftingMenu::SortInventory(int choice) {
    _sortChoice = choice;
    // Each sort starts from the order of making, not the one on screen, so ties fall back to it:
    // A, B, C with quantities 2, 5, 2 become B, A, C, and choice 0 brings back A, B, C.
    std::vector<std::string> order = _cellOrder;
    auto quantity = [this](const std::string& id) {
        return _inventoryCells.at(id)->GetQuantityTuple().quant;
    };
    // The enum's numeric values set the order. An ID whose lookup throws sorts as Invalid, which
    // keeps the exception from leaving the comparison.
    auto type = [this](const std::string& id) {
        try {
            return static_cast<int>(_dataManager->GetItemTypeFromID(id));
        } catch (const std::invalid_argument&) {
            return static_cast<int>(ItemType::Invalid);
        }
    };
    if (choice == SortByQuantity)
        std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
            return quantity(a) > quantity(b);
        });
    if (choice == SortByType)
        std::stable_sort(order.begin(), order.end(),
                         [&](const std::string& a, const std::string& b) { return type(a) < type(b); });
    for (std::size_t i = 0; i < order.size(); ++i)
        if (const auto& cell = _inventoryCells.at(order[i]))
            cell->GetSceneObject().SetSiblingIndex(static_cast<int>(i));
}

QuantityTupleUI* InventoryCraftingMenu::InventoryCell(const std::string& itemID) const {
    auto found = _inventoryCells.find(itemID);
    return found == _inventoryCells.end() ? nullptr : found->second.Get();
}

// The new index is not range-checked here; SelectRecipe hides the arrow that would lead past
// either end.
void InventoryCraftingMenu::StepSelection(int step) {
    if (!_carousel) return;
    _carousel->UpdateSelectedButtonTo(_carousel->GetIndexOfSelectedButton(_carousel->SelectedItemID()) +
                                      step);
}

std::vector<QuantityTuple> InventoryCraftingMenu::Components(const std::string& itemID) const {
    const MarketShopData* record = _dataManager->GetRecipeItemByID(itemID);
    return record ? record->craftedWith : std::vector<QuantityTuple>{};
}

void InventoryCraftingMenu::SelectRecipe(const std::string& itemID) {
    const MarketShopData* record = _dataManager->GetRecipeItemByID(itemID);
    if (!record) return;
    if (_title) _title->SetText(_localisationManager->GetStringByID(record->name));
    if (_description)
        _description->SetText(
            _localisationManager->GetStringByID(_dataManager->GetItemDescription(itemID).value_or("")));
    if (_carousel) {
        const int index = _carousel->GetIndexOfSelectedButton(itemID);
        // With 3 buttons, index 0 hides the left arrow and index 2 the right one, as 2 + 1 is not
        // below 3.
        if (_leftArrow) _leftArrow->GetSceneObject().SetActive(index > 0);
        if (_rightArrow) _rightArrow->GetSceneObject().SetActive(index + 1 < _carousel->GetNumButtons());
    }
    const std::vector<QuantityTuple>& components = record->craftedWith;
    // Components fill the cells from the front: 2 components in 4 cells leave the last two hidden.
    // A component beyond the last cell is not shown.
    for (std::size_t i = 0; i < _componentCells.size(); ++i) {
        QuantityTupleUI* cell = _componentCells[i].Get();
        if (!cell) continue;
        cell->GetSceneObject().SetActive(i < components.size());
        if (i >= components.size()) continue;
        // The cell's tuple carries the held count and the fraction the needed one: 3 held of 5
        // takes the Cancel colour, 5 of 5 the Okay one.
        const std::int32_t held = _playerManager->GetItemQuant(components[i].id);
        cell->SetQuantityTuple(QuantityTuple(components[i].id, held));
        cell->SetFractionalQuantity(components[i].quant);
        cell->SetTextColour(held < components[i].quant ? GameConstants::Cancel : GameConstants::Okay);
    }
    // Raised last, so listeners find the details filled; an ID without a record has returned above
    // and raises nothing.
    OnSelectionUpdated.Raise(itemID);
}

void InventoryCraftingMenu::CraftRecipe(const std::string& itemID) {
    if (!_craftingManager->CanAffordToCraft(itemID)) {
        // Cell i was filled by SelectRecipe for component i, so the flash lands on the right cells
        // only while itemID is the selected recipe.
        const std::vector<QuantityTuple> components = Components(itemID);
        for (std::size_t i = 0; i < components.size() && i < _componentCells.size(); ++i)
            if (_componentCells[i] && _playerManager->GetItemQuant(components[i].id) < components[i].quant)
                _componentCells[i]->FlashText(kMissingFlash, MissingFlashSeconds);
        return;
    }
    _craftingManager->CraftItem(itemID);
    // The grid comes first so that a newly held product has its cell before the effect looks for
    // it; selecting again renews the component counts and colours.
    RefreshInventory();
    SelectRecipe(itemID);
    Engine::SceneObject* button = _carousel ? _carousel->GetButtonForItemID(itemID) : nullptr;
    QuantityTupleUI* cell = InventoryCell(itemID);
    if (button && cell)
        _effectsManager->CreateItemEffect(*button, Engine::RectTransform::Ensure(cell->GetSceneObject()),
                                          QuantityTuple(itemID, 1), {}, 0.0f);
}

} // namespace Quillmere
