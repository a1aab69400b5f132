/*
 * Runs the crafting menu's tabs: the inventory view and two recipe views, nests and other items.
 * Tab taps and OpenMenu both go through ChangeView, which recolours the tabs and rebuilds the
 * chosen view. The recipe cards and the inventory sections have separate parents but share one
 * scroll view, so each rebuild shows its own parent, hides the other and points the scroll view at
 * it. The open tab is kept in _currentIndex between openings.
 */
#include "ui/menus/CraftingMenuRefactor.h"

#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AudioManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/InventorySection.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;

void CraftingMenuRefactor::Initialise(AudioManager& audioManager, UIManager& uiManager,
                                      BlockerManager& blockerManager, DataManager& dataManager,
                                      PlayerManager& playerManager,
                                      CraftingStub::Factory& craftingStubFactory,
                                      CraftingElement::Factory& craftingElementFactory) {
    MenuBase::Initialise(audioManager, uiManager, blockerManager);
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _craftingStubFactory = &craftingStubFactory;
    _craftingElementFactory = &craftingElementFactory;
}

void CraftingMenuRefactor::OnCreated() {
    MenuRefactorBase::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    FindTabs();
    _scrollView = PanelPart<Engine::ScrollRect>(self, ScrollViewPath);
    _inventoryParent = PanelObject(self, InventoryParentPath);
    for (InventorySection* section : self.GetComponentsInChildren<InventorySection>(true)) {
        // A section switched off in the layout is left out, so its groups get no entry here. If
        // two sections claim the same group, the later one takes it.
        if (!section->GetSceneObject().IsActiveSelf()) continue;
        itemSections.emplace_back(section);
        for (InventoryGroupingType group : section->representedType)
            ItemToSection[group] = Engine::Handle<InventorySection>(section);
    }
}

// Rebuilds the tab list and its click subscriptions from the buttons under the panel, so it can be
// called repeatedly without a tap firing twice. A tab's index is its button's position in the
// search result.
void CraftingMenuRefactor::FindTabs() {
    _tabs.clear();
    _tabTaps.clear();
    Engine::SceneObject* panel = PanelObject(GetSceneObject(), ButtonPanelPath);
    if (!panel) return;
    // Also while the menu is closed: the tutorial locks and unlocks tabs before any opening.
    for (Engine::Button* button : panel->GetComponentsInChildren<Engine::Button>(true)) {
        Tab tab;
        tab.button = button;
        tab.image = button->GetSceneObject().GetComponent<Engine::Image>();
        tab.text = PanelPart<Engine::Text>(button->GetSceneObject(), ButtonTextPath);
        // Taken before the push, so it equals the position the tab is about to get; the click
        // handler keeps this copy.
        const int index = static_cast<int>(_tabs.size());
        _tabTaps.push_back(button->OnClick.SubscribeScoped([this, index] { ChangeView(index); }));
        _tabs.push_back(tab);
    }
}

void CraftingMenuRefactor::OpenMenu() {
    // -1 asks for no particular tab, which reopens the current one.
    OpenMenu(-1);
}

void CraftingMenuRefactor::OpenMenu(int view) {
    MenuBase::OpenMenu();
    // A request for the tab already open also takes the else branch: ChangeView would return at
    // once for an equal index and leave old content, whereas -1 makes it rebuild the current view.
    if (view >= 0 && view != _currentIndex && CanVisitTab(view)) {
        ChangeView(view);
    } else {
        ChangeView(-1);
    }
    _audioManager->PlayAudioClipOneShot("UI/Crafting_Panel", AudioGlobalClipTypes::SFX);
    _onMenuOpened.Raise(*this);
}

// A tab index switches to that tab; a negative index keeps the current one and refreshes it. With
// tab 1 open, 1 does nothing, -1 rebuilds tab 1, and 0 moves to tab 0 if its button is
// interactable.
void CraftingMenuRefactor::ChangeView(int index) {
    if (index == _currentIndex) return;
    if (index >= 0) {
        if (!CanVisitTab(index)) return;
        _currentIndex = index;
    }
    // All tabs go back to the unselected colours first, so the previous one does not stay
    // highlighted.
    ResetButtons();
    // The range check covers a current index that has no tab, such as a negative one or one beyond
    // the buttons found.
    if (_currentIndex >= 0 && _currentIndex < static_cast<int>(_tabs.size()))
        ColourTab(_tabs[static_cast<std::size_t>(_currentIndex)], true);
    if (_currentIndex == INVENTORY_VIEW_INDEX) {
        RebuildInventory();
    } else if (_currentIndex == FURNITURE_TAB_INDEX || _currentIndex == AMENITY_TAB_INDEX) {
        // The two recipe tabs split the same list: the furniture tab takes the nests, the amenity
        // tab the rest.
        const bool nests = _currentIndex == FURNITURE_TAB_INDEX;
        std::vector<const MarketShopData*> records;
        for (const MarketShopData* item : _dataManager->GetItemsThatHaveRecipes()) {
            // Items with an empty craftedWith list get no card. The card's record comes from the
            // recipe lookup, not from the item itself, and a failed lookup drops the item.
            if (item->craftedWith.empty() || _dataManager->IsItemNest(item->id) != nests) continue;
            if (const MarketShopData* recipe = _dataManager->GetRecipeItemByID(item->id))
                records.push_back(recipe);
        }
        RebuildItemPanels(records);
    }
    // A refresh with a negative index raises no event, as the view has not changed.
    if (index >= 0) _onViewChanged.Raise(*this, _currentIndex);
}

// Replaces the recipe cards with one per record, in the given order. Without a content parent
// nothing is touched.
void CraftingMenuRefactor::RebuildItemPanels(const std::vector<const MarketShopData*>& records) {
    Engine::Transform* content = ContentParent();
    if (!content) return;
    SceneObjectExtension::DestroyAllChildren(*content);
    // The cards were just destroyed with the other children, so their handles are dropped before
    // new ones are added.
    _craftingStubs.clear();
    content->GetSceneObject().SetActive(true);
    if (_inventoryParent) _inventoryParent->SetActive(false);
    const float level = _playerManager->CurrentLevel();
    // Locked items get a card too, with the flag false: at level 4 a record unlocked at 5 is
    // locked, at level 5 it is open.
    for (const MarketShopData* record : records)
        _craftingStubs.emplace_back(
            _craftingStubFactory->Create(*content, record->id, level >= record->levelUnlocked));
    if (_scrollView) _scrollView->SetContent(dynamic_cast<Engine::RectTransform*>(content));
}

// Empties the sections, then sorts the player's items into them by grouping type. Sections stay in
// place between rebuilds; their cells are created anew.
void CraftingMenuRefactor::RebuildInventory() {
    for (const Engine::Handle<InventorySection>& section : itemSections)
        if (section) SceneObjectExtension::DestroyAllChildren(section->SpawnIn().GetTransform());
    // The cards themselves are merely hidden with their parent, but with the handles gone
    // GetCraftingStubTransform finds none while the inventory shows.
    _craftingStubs.clear();
    if (Engine::Transform* content = ContentParent()) content->GetSceneObject().SetActive(false);
    if (_inventoryParent) _inventoryParent->SetActive(true);
    std::map<const InventorySection*, bool> filled;
    for (const QuantityTuple& item : _playerManager->Items()) {
        auto found = ItemToSection.find(_dataManager->GetInventoryGroupingTypeFromID(item.id));
        // An item whose group has no section, or whose section has been destroyed, is logged and
        // skipped so that the others still appear.
        if (found == ItemToSection.end() || !found->second) {
            Engine::Log::Error("No section for " + item.id + " found.");
            continue;
        }
        _craftingElementFactory->Create(found->second->SpawnIn().GetTransform(), item);
        filled[found->second.Get()] = true;
    }
    for (const Engine::Handle<InventorySection>& section : itemSections) {
        if (!section) continue;
        // Looking up a section that received no item inserts false, which hides its header.
        if (Engine::SceneObject* header = section->Header()) header->SetActive(filled[section.Get()]);
    }
    if (_scrollView && _inventoryParent)
        _scrollView->SetContent(dynamic_cast<Engine::RectTransform*>(&_inventoryParent->GetTransform()));
}

void CraftingMenuRefactor::ResetButtons() {
    for (const Tab& tab : _tabs)
        ColourTab(tab, false);
}

void CraftingMenuRefactor::ColourTab(const Tab& tab, bool selected) {
    if (tab.image)
        tab.image->SetColour(
            (selected ? GameConstants::SELECTED_BUTTON_COLOR : GameConstants::UNSELECTED_BUTTON_COLOR)
                .ToColour());
    if (tab.text)
        tab.text->SetColour(
            (selected ? GameConstants::SELECTED_ICON_COLOR : GameConstants::UNSELECTED_ICON_COLOR)
                .ToColour());
}

// Returns null for an index without a tab, or if the button's transform is not a RectTransform.
Engine::RectTransform* CraftingMenuRefactor::GetTabButton(int index) const {
    if (index < 0 || index >= static_cast<int>(_tabs.size())) return nullptr;
    return dynamic_cast<Engine::RectTransform*>(
        &_tabs[static_cast<std::size_t>(index)].button->GetSceneObject().GetTransform());
}

void CraftingMenuRefactor::SetTabUnlocked(int index, bool unlocked) {
    // Searches again so that the call also works before OnCreated has filled the tabs. The lock is
    // stored on the button itself, so later searches keep it.
    FindTabs();
    if (index < 0 || index >= static_cast<int>(_tabs.size())) return;
    _tabs[static_cast<std::size_t>(index)].button->SetInteractable(unlocked);
}

// The button's interactable state serves as the tab's lock; the range test comes first to protect
// the element access.
bool CraftingMenuRefactor::CanVisitTab(int index) const {
    return index >= 0 && index < static_cast<int>(_tabs.size()) &&
           _tabs[static_cast<std::size_t>(index)].button->GetInteractable();
}

// Returns the first live card for the item, or null when none is held, as in the inventory view or
// for an item of the other recipe tab.
Engine::RectTransform* CraftingMenuRefactor::GetCraftingStubTransform(const std::string& itemID) const {
    for (const Engine::Handle<CraftingStub>& card : _craftingStubs)
        if (card && card->ItemID == itemID)
            return dynamic_cast<Engine::RectTransform*>(&card->GetSceneObject().GetTransform());
    return nullptr;
}

} // namespace Quillmere
