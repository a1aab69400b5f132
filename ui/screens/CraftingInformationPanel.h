#pragma once
// The popup of one recipe: name, description, picture and, unless free crafts are left, each component
// with how many are held and needed. An affordable recipe's craft button makes one; a short one offers
// the missing components for "_BC" at twice their value, bought and crafted at once. After a craft the
// item flies to the HUD, the crafting menu rebuilds its view and the switcher's open menu closes.
//
// Every way of leaving the panel clears both buttons' actions, so a later showing binds only the recipe
// it shows.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class AudioManager;
class CraftingElement;
class CraftingManager;
class CraftingMenuRefactor;
class DataManager;
class EffectsManager;
class LocalisationManager;
class MainMenu;
class PlayerManager;

class CraftingInformationPanel : public PositionTransitionPanel {
public:
    static constexpr const char* HeadingPath = "Panel/Heading";
    static constexpr const char* BackingPath = "Panel/BackingMask/Backing";
    static constexpr const char* MainImagePath = "MainImage";
    static constexpr const char* DescriptionPath = "Description";
    static constexpr const char* NotEnoughTextPath = "NotEnoughText";
    static constexpr const char* FreePurchaseTextPath = "FreePurchaseText";
    static constexpr const char* ItemRequirementsPath = "ItemRequirements";
    static constexpr const char* CraftButtonPath = "BottomButtons/CraftButton";
    static constexpr const char* GetItemsButtonPath = "BottomButtons/GetItemsButton";
    static constexpr const char* GetItemsTextPath = "BottomButtons/GetItemsButton/GetItemsText";

    void Initialise(DataManager& dataManager, PlayerManager& playerManager, AssetManager& assetManager,
                    CraftingManager& craftingManager, EffectsManager& effectsManager,
                    LocalisationManager& localisationManager, CraftingMenuRefactor& craftingMenu,
                    MainMenu& mainMenu, AudioManager& audioManager);

    // Fills the panel for the recipe item and shows it, with a blocker whose tap closes it.
    void Show(const std::string& craftingItemID);
    // Crafts one when affordable (the item flying from `button`), then clears the button's action,
    // rebuilds the crafting menu's view, hides the panel and closes the switcher's open menu. Answers
    // whether an item was crafted.
    bool CraftItem(const std::string& id, Engine::Button& button);
    // Shows or hides every requirement cell; a showing fills them one by one as their icons arrive.
    void EnableItemRequirements(bool enabled);
    void RemoveButtonListeners();
    // The panel is shown directly, never through the popup queue.
    void ConfigurePopUpData() override {}

    std::string ItemID;
    Engine::RectTransform* CraftButtonTransform() const;
    // The price of the missing components of the showing, 0 when none are missing.
    std::int32_t MissingPrice() const { return _missingPrice; }

protected:
    void OnCreated() override;
    void OnDisable() override { RemoveButtonListeners(); }
    void OnDestroy() override { RemoveButtonListeners(); }

private:
    using TransitionPanel::Show;
    // Pays the price, then adds the missing components, then crafts; nothing changes when the price
    // cannot be taken.
    void GetItems(const std::string& id);

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AssetManager* _assetManager = nullptr;
    CraftingManager* _craftingManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    CraftingMenuRefactor* _craftingMenu = nullptr;
    MainMenu* _mainMenu = nullptr;
    AudioManager* _audio = nullptr;
    Engine::Text* _headingText = nullptr;
    Engine::Image* _mainCraftedItemImage = nullptr;
    Engine::Text* _descriptionText = nullptr;
    Engine::SceneObject* _unableToCraftText = nullptr;
    Engine::SceneObject* _freePurchaseText = nullptr;
    std::vector<Engine::Handle<CraftingElement>> _craftingRequirements;
    Engine::Button* _craftButton = nullptr;
    Engine::Button* _getItemsButton = nullptr;
    Engine::Text* _getItemsText = nullptr;
    Engine::Subscription _craftTap;
    Engine::Subscription _getItemsTap;
    Engine::Subscription _hiding;
    std::int32_t _missingPrice = 0;
    std::vector<QuantityTuple> _missing; // each component short, by how many, in recipe order
};

} // namespace Quillmere
