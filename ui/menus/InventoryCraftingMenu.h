#pragma once
// The earlier crafting screen: a carousel of the recipes reached at the player's level with the selected
// one's name, description and components (held against needed), and the player's inventory as a grid
// sorted by a drop-down choice. A tap on the selected recipe crafts it, the item flying to its cell; a
// short one flashes the missing components. The main-menu switcher does not know this menu and no
// control opens it.

#include <map>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/effects/QuantityTupleUI.h"
#include "ui/framework/MenuBase.h"

namespace Engine {
class Button;
class Dropdown;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class CraftingManager;
class DataManager;
class EffectsManager;
class HorizontalItemScroller;
class LocalisationManager;
class PlayerManager;

class InventoryCraftingMenu : public MenuBase {
public:
    static constexpr const char* CarouselPath = "BackingMask/Craft/Container/HorizontalScroller";
    static constexpr const char* TitlePath = "BackingMask/Craft/Container/TitleText";
    static constexpr const char* DescriptionPath = "BackingMask/Craft/Container/DescText";
    static constexpr const char* DropdownPath = "BackingMask/Craft/Container/Dropdown";
    static constexpr const char* InventoryPath = "BackingMask/Items/Scrollview/Viewport/Content";
    static constexpr const char* RightArrowPath = "BackingMask/Craft/RightArrow";
    static constexpr const char* LeftArrowPath = "BackingMask/Craft/LeftArrow";
    static constexpr int SortByQuantity = 1;
    static constexpr int SortByType = 2;
    static constexpr float MissingFlashSeconds = 0.5f;

    // Injected: the base menu's collaborators first, then the menu's own.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                    DataManager& dataManager, PlayerManager& playerManager, CraftingManager& craftingManager,
                    EffectsManager& effectsManager, QuantityTupleUI::Factory& quantityTupleFactory,
                    LocalisationManager& localisationManager);

    void OpenMenu() override;
    // The carousel of recipes, then the inventory grid.
    void RebuildItemPanels();
    // One cell per held item that is not a currency: made once, updated, removed below 1; then sorted.
    void RefreshInventory();
    // Fills the details and the component cells for the recipe item and raises OnSelectionUpdated.
    void SelectRecipe(const std::string& itemID);
    // A tap on the selected recipe.
    void CraftRecipe(const std::string& itemID);
    // 1 by quantity (most first), 2 by item type; anything else keeps the order the cells were made in.
    void SortInventory(int choice);

    HorizontalItemScroller* Carousel() const { return _carousel; }
    Engine::Button* LeftArrow() const { return _leftArrow; }
    Engine::Button* RightArrow() const { return _rightArrow; }
    Engine::Dropdown* SortChoice() const { return _dropdown; }
    const std::vector<Engine::Handle<QuantityTupleUI>>& ComponentCells() const { return _componentCells; }
    // The inventory cell of the item; null when it has none.
    QuantityTupleUI* InventoryCell(const std::string& itemID) const;

    Engine::Event<const std::string&> OnSelectionUpdated;

protected:
    void Awake() override;

private:
    bool IsCurrency(const std::string& itemID) const;
    void StepSelection(int step);
    std::vector<QuantityTuple> Components(const std::string& itemID) const;

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    CraftingManager* _craftingManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    QuantityTupleUI::Factory* _quantityTupleFactory = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    HorizontalItemScroller* _carousel = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Dropdown* _dropdown = nullptr;
    Engine::SceneObject* _inventory = nullptr;
    Engine::Button* _rightArrow = nullptr;
    Engine::Button* _leftArrow = nullptr;
    std::vector<Engine::Handle<QuantityTupleUI>> _componentCells;
    std::vector<std::string> _cellOrder; // the order the inventory cells were made in
    std::map<std::string, Engine::Handle<QuantityTupleUI>> _inventoryCells;
    int _sortChoice = 0;
    Engine::Subscription _left, _right, _sort;
};

} // namespace Quillmere
