#pragma once
// A shop card of the earlier store layout: a delivery (its possible items, priced in "_BC") or an
// advertising campaign (the birds it attracts, priced in "_SC"), with a buy button and a blackout that
// counts a cooldown down. The store-menu base holds its factory; no menu of the game makes one.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere::Managers {
class AdvertisingManager;
class DeliveryManager;
} // namespace Quillmere::Managers

namespace Quillmere {

class AssetManager;
class CurrencyUI;
class DataManager;
class EffectsManager;
class LocalisationManager;
class MainMenu;
class PlayerManager;
struct AdvertisingData;
struct DeliveryData;

class ItemShopSubPanel : public Engine::Component {
public:
    static constexpr const char* ShopNamePath = "Image/ShopName";
    static constexpr const char* DescriptionPath = "Description";
    static constexpr const char* ButtonPath = "Button";
    static constexpr const char* CostPath = "Button/Cost";
    static constexpr const char* CurrencyPath = "Button/Currency";
    static constexpr const char* ShopIconPath = "ShopIcon";
    static constexpr const char* ItemPanelPath = "ItemPanel";
    static constexpr const char* FrameName = "Background"; // an item frame under the item panel
    static constexpr const char* IconName = "Icon";        // an item picture under the item panel
    static constexpr const char* BlackoutPath = "BlackoutImage";
    static constexpr const char* CountdownPath = "BlackoutImage/Countdown";

    // From the template "UI/ItemShopSubPanel".
    class Factory : public Engine::PlaceholderFactory<ItemShopSubPanel> {};

    void Initialise(DataManager& dataManager, PlayerManager& playerManager,
                    Managers::DeliveryManager& deliveryManager,
                    Managers::AdvertisingManager& advertisingManager, AssetManager& assetManager,
                    CurrencyUI& currencyUI, EffectsManager& effectsManager, MainMenu& mainMenu,
                    LocalisationManager& localisationManager);

    // Fills the card; the button buys what it shows, replacing the previous card's action.
    void SetShopData(const DeliveryData& delivery);
    void SetShopData(const AdvertisingData& campaign);
    // Shows the blackout counting "mm:ss" down every frame, hidden at 0; a new call replaces the count.
    void EnableTimer(float seconds);

    const std::string& ShownID() const { return _shownID; }
    bool TimerShowing() const;

protected:
    void Awake() override { FindParts(); }
    // Finds the parts once; the blackout starts hidden.
    virtual void FindParts();
    // The picture at `index` of the item panel with its frame, shown; the later ones hidden first by
    // HideItems.
    void ShowItem(std::size_t index, const std::string& spriteID);
    void HideItems();
    // Name, description and picture of the record `id`.
    void FillCard(const std::string& id, const std::string& nameID);
    void BindButton(std::function<void()> action);

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    Managers::DeliveryManager* _deliveryManager = nullptr;
    Managers::AdvertisingManager* _advertisingManager = nullptr;
    AssetManager* _assetManager = nullptr;
    CurrencyUI* _currencyUI = nullptr;
    EffectsManager* _effectsManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    Engine::Button* _button = nullptr;
    Engine::SceneObject* _itemPanel = nullptr;
    std::string _shownID;

private:
    void FillPrice(int price, const char* currencyID);
    void BuyDelivery(const std::string& deliveryID);
    void BuyCampaign(const std::string& campaignID);
    Engine::Routine Countdown(float seconds);

    bool _found = false;
    Engine::Text* _shopName = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Text* _cost = nullptr;
    Engine::Image* _currency = nullptr;
    Engine::Image* _shopIcon = nullptr;
    std::vector<Engine::Handle<Engine::Image>> _frames;
    std::vector<Engine::Handle<Engine::Image>> _icons;
    Engine::SceneObject* _blackout = nullptr;
    Engine::Text* _countdown = nullptr;
    Engine::Subscription _tap;
    Engine::RoutineId _timer;
};

} // namespace Quillmere
