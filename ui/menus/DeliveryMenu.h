#pragma once
// The earlier delivery shop: a carousel of the deliveries reached at the player's level, the selected
// one's name, price and description with a picture per item its chest can hold, and arrows to step
// through. A tap on the selected delivery buys it. The main-menu switcher does not know this menu and
// no control opens it.

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuBase.h"

namespace Engine {
class Button;
class SceneManager;
class SceneObject;
class TemplateLoader;
class Text;
} // namespace Engine

namespace Quillmere::Managers {
class DeliveryManager;
}

namespace Quillmere {

class AssetManager;
class CurrencyUI;
class DataManager;
class HorizontalItemScroller;
class LocalisationManager;
class MainMenu;
class PlayerManager;

class DeliveryMenu : public MenuBase {
public:
    static constexpr const char* LeftArrowPath = "BackingMask/Shops/LeftArrow";
    static constexpr const char* RightArrowPath = "BackingMask/Shops/RightArrow";
    static constexpr const char* ShopsContainerPath = "BackingMask/Shops/Container";
    static constexpr const char* CarouselPath = "HorizontalScroller"; // in the shops container
    static constexpr const char* TitlePath = "TitleText";             // in the shops container
    static constexpr const char* PricePath = "PriceText";
    static constexpr const char* DescriptionPath = "DescText";
    static constexpr const char* ItemsContentPath = "BackingMask/Items/Scrollview/Viewport/Content";
    static constexpr const char* ItemPanelName = "ItemPanel"; // the first picture, in the items content
    static constexpr const char* ItemIconPath = "Icon";       // in a picture

    // Editor field: the template the first picture is an instance of, and the copies are made from.
    std::string ItemPanelTemplate = "UI/DeliveryMenuItem";

    // Injected: the base menu's collaborators first, then the menu's own.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                    DataManager& dataManager, PlayerManager& playerManager,
                    Managers::DeliveryManager& deliveryManager, AssetManager& assetManager,
                    CurrencyUI& currencyUI, MainMenu& mainMenu, LocalisationManager& localisationManager,
                    Engine::SceneManager& sceneManager);

    void OpenMenu() override;
    // The carousel lists the deliveries reached at the player's level, cooling ones with their timer.
    void RebuildItemPanels();
    // Fills the details for the delivery and raises OnSelectionUpdated.
    void SelectDelivery(const std::string& deliveryID);
    // A tap on the selected delivery: bought when the price is held and it is not cooling down; a price
    // not held flashes the HUD's delivery counter.
    void PurchaseDelivery(const std::string& deliveryID);

    HorizontalItemScroller* Carousel() const { return _carousel; }
    Engine::Button* LeftArrow() const { return _leftArrow; }
    Engine::Button* RightArrow() const { return _rightArrow; }
    // The pictures shown, the first one the template's.
    std::vector<Engine::SceneObject*> ItemPictures() const;

    Engine::Event<const std::string&> OnSelectionUpdated;

protected:
    void Awake() override;

private:
    void StepSelection(int step);
    void ShowItems(const std::vector<std::string>& items);

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    Managers::DeliveryManager* _deliveryManager = nullptr;
    AssetManager* _assetManager = nullptr;
    CurrencyUI* _currencyUI = nullptr;
    MainMenu* _mainMenu = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    Engine::TemplateLoader* _templates = nullptr;
    HorizontalItemScroller* _carousel = nullptr;
    Engine::Button* _leftArrow = nullptr;
    Engine::Button* _rightArrow = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _price = nullptr;
    Engine::Text* _description = nullptr;
    Engine::SceneObject* _itemsContent = nullptr;
    Engine::Handle<Engine::SceneObject> _itemPanel;
    std::vector<Engine::Handle<Engine::SceneObject>> _copies; // the pictures made from the template
    Engine::Subscription _left, _right;
};

} // namespace Quillmere
