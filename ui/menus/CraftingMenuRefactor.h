#pragma once
// Crafting and the inventory: three views chosen by tabs, 0 the nests' recipe cards, 1 the recipes of
// everything else, 2 the player's items grouped into sections. Every opening builds its view afresh; a
// tap on an unlocked card opens the crafting information panel, where crafting happens. A tab can be
// locked (the tutorial keeps the amenity tab shut until it is due).

#include <map>
#include <string>
#include <vector>

#include "core/data/DataEnums.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuRefactorBase.h"
#include "ui/menus/CraftingElement.h"
#include "ui/menus/CraftingStub.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class DataManager;
class InventorySection;
class PlayerManager;
struct MarketShopData;

class CraftingMenuRefactor : public MenuRefactorBase {
public:
    static constexpr int FURNITURE_TAB_INDEX = 0;
    static constexpr int AMENITY_TAB_INDEX = 1;
    static constexpr int INVENTORY_VIEW_INDEX = 2;
    static constexpr const char* ButtonPanelPath = "BackingMask/Backing/ButtonPanel";
    static constexpr const char* ButtonTextPath = "Text";
    static constexpr const char* ScrollViewPath = "BackingMask/Backing/Scroll View";
    static constexpr const char* InventoryParentPath = "BackingMask/Backing/Scroll View/Viewport/Inventory";

    // Injected: the base menu's collaborators first, then the menu's own.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                    DataManager& dataManager, PlayerManager& playerManager,
                    CraftingStub::Factory& craftingStubFactory,
                    CraftingElement::Factory& craftingElementFactory);

    // Opening: OpenMenu(-1), the view last shown rebuilt.
    void OpenMenu() override;
    // Switches to `view` when it differs and its tab can be chosen; otherwise rebuilds the current one.
    void OpenMenu(int view);

    // Views. The current index does nothing; below 0 rebuilds the current view without the event; a
    // locked tab is refused.
    void ChangeView(int index);
    int ViewIndex() const { return _currentIndex; }
    bool IsFurnitureTabOpen() const { return _currentIndex == FURNITURE_TAB_INDEX; }
    bool IsAmenityTabOpen() const { return _currentIndex == AMENITY_TAB_INDEX; }
    void RebuildItemPanels(const std::vector<const MarketShopData*>& records);
    void RebuildInventory();
    void ResetButtons();

    // Tabs.
    Engine::RectTransform* GetTabButton(int index) const;
    void SetTabUnlocked(int index, bool unlocked);
    bool CanVisitTab(int index) const;

    // The first card showing the item; null when none does.
    Engine::RectTransform* GetCraftingStubTransform(const std::string& itemID) const;
    const std::vector<Engine::Handle<CraftingStub>>& CraftingStubs() const { return _craftingStubs; }

    // Raised at the end of every opening, after the view is built.
    Engine::Event<MenuBase&>& OnOpened() { return _onMenuOpened; }
    // After a real change of view, with the new index.
    Engine::Event<CraftingMenuRefactor&, int>& OnViewChanged() { return _onViewChanged; }

protected:
    void OnCreated() override;

private:
    struct Tab {
        Engine::Button* button = nullptr;
        Engine::Image* image = nullptr;
        Engine::Text* text = nullptr;
    };
    void FindTabs();
    void ColourTab(const Tab& tab, bool selected);

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    CraftingStub::Factory* _craftingStubFactory = nullptr;
    CraftingElement::Factory* _craftingElementFactory = nullptr;
    std::vector<Engine::Handle<CraftingStub>> _craftingStubs;
    std::vector<Tab> _tabs;
    std::vector<Engine::Subscription> _tabTaps;
    std::vector<Engine::Handle<InventorySection>> itemSections;
    std::map<InventoryGroupingType, Engine::Handle<InventorySection>> ItemToSection;
    int _currentIndex = 0;
    Engine::ScrollRect* _scrollView = nullptr;
    Engine::SceneObject* _inventoryParent = nullptr;
    Engine::Event<MenuBase&> _onMenuOpened;
    Engine::Event<CraftingMenuRefactor&, int> _onViewChanged;
};

} // namespace Quillmere
