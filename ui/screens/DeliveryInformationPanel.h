#pragma once
// The popup of one delivery: name, sub heading, picture, description, price and the items its chest can
// hold at the player's level. It is the one place a delivery is bought: the purchase button shows while
// the player holds the price and the delivery is not cooling down; while it cools down a line counts
// the time down, and while the price is not held the line says so.
//
// The purchase button only ever buys the delivery shown: its action and the running countdown end at
// every showing and every hide, so an earlier showing never leaves an action behind.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ShopItemData.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere::Managers {
class DeliveryManager;
}

namespace Quillmere {

class AnalyticsManager;
class AssetManager;
class BackgroundImage;
class DataManager;
class LocalisationManager;
class MainMenu;
class PlayerManager;

class DeliveryInformationPanel : public PositionTransitionPanel {
public:
    static constexpr const char* HeadingPath = "Panel/Heading";
    static constexpr const char* SubHeadingPath = "Panel/SubHeading";
    static constexpr const char* BackingPath = "Panel/BackingMask/Backing";
    static constexpr const char* MainImagePath = "MainImage";
    static constexpr const char* DescriptionPath = "Description";
    static constexpr const char* ItemRequirementsPath = "ItemRequirements";
    static constexpr const char* PurchaseButtonPath = "PurchaseButton";
    static constexpr const char* NotEnoughTextPath = "NotEnoughText";
    static constexpr const char* CostTextPath = "PurchaseButton/Cost";

    void Initialise(DataManager& dataManager, AssetManager& assetManager, PlayerManager& playerManager,
                    Managers::DeliveryManager& deliveryManager, LocalisationManager& localisationManager,
                    MainMenu& mainMenu, AnalyticsManager& analyticsManager);

    // Fills the panel for the delivery and shows it, with a blocker whose tap closes it.
    void Show(const std::string& deliveryID);
    // Hides the panel and closes the shop, then buys the delivery. The "BuyVendorItem" event, with the
    // currency held before paying, goes out only when the purchase happened.
    void PurchaseDelivery(const std::string& deliveryID);
    // The cooldown line, once a second; at 0 the purchase button, or "NOMONEY" when the price went.
    Engine::Routine CountdownPurchase(DeliveryData data, std::int64_t timeRemaining);
    void DisableBackgroundImages();
    // The panel is shown directly, never through the popup queue.
    void ConfigurePopUpData() override {}

    std::string DeliveryID;
    Engine::RectTransform* PurchaseButtonTransform() const;

protected:
    void OnCreated() override;
    void OnDisable() override { EndPurchaseState(); }
    void OnDestroy() override { EndPurchaseState(); }

private:
    using TransitionPanel::Show;
    void ShowPurchaseButton(const std::string& deliveryID);
    void ShowLine(const std::string& text);
    void EndPurchaseState();

    DataManager* _dataManager = nullptr;
    AssetManager* _assetManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    Managers::DeliveryManager* _deliveryManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    Engine::Text* _heading = nullptr;
    Engine::Text* _subHeading = nullptr;
    Engine::Image* _mainImage = nullptr;
    Engine::Text* _description = nullptr;
    std::vector<Engine::Handle<BackgroundImage>> _backgroundImages;
    Engine::Button* _purchaseButton = nullptr;
    Engine::Text* _notEnoughText = nullptr;
    Engine::Text* _costText = nullptr;
    Engine::Subscription _purchaseTap;
    Engine::Subscription _hiding;
    Engine::RoutineId _countdown;
};

} // namespace Quillmere
