#pragma once
// The campaign popup: the campaign's picture, description, the birds it attracts and its price. Its
// purchase button buys the campaign, flies one bird icon per new reservation to the HUD and goes back
// to the reservation menu. It is shown directly, never through the popup queue.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class AdvertisingMenuRefactor;
class AnalyticsManager;
class AssetManager;
class BirdElement;
class DataManager;
class EffectsManager;
class LocalisationManager;
class PlayerManager;
class ReservationMenuRefactor;

namespace Managers {
class AdvertisingManager;
}

class MarketingInformationPanel : public PositionTransitionPanel {
public:
    static constexpr const char* HeadingPath = "Panel/Heading";
    static constexpr const char* BackingPath = "Panel/BackingMask/Backing";
    static constexpr const char* MainImagePath = "Panel/BackingMask/Backing/MainImage";
    static constexpr const char* DescriptionPath = "Panel/BackingMask/Backing/Description";
    static constexpr const char* ItemRequirementsPath = "Panel/BackingMask/Backing/ItemRequirements";
    static constexpr const char* RequiredTextPath = "Panel/BackingMask/Backing/Banner/RequiredText";
    static constexpr const char* CostPath = "Panel/BackingMask/Backing/PurchaseButton/Cost";
    static constexpr const char* NotEnoughTextPath = "Panel/BackingMask/Backing/NotEnoughText";
    static constexpr const char* PurchaseButtonPath = "Panel/BackingMask/Backing/PurchaseButton";

    void Initialise(DataManager& dataManager, AssetManager& assetManager, PlayerManager& playerManager,
                    Managers::AdvertisingManager& advertisingManager, EffectsManager& effectsManager,
                    AnalyticsManager& analyticsManager, LocalisationManager& localisationManager,
                    AdvertisingMenuRefactor& advertisingMenu, ReservationMenuRefactor& reservationMenu,
                    AudioManager& audioManager);

    using TransitionPanel::Show;
    // Fills the popup for the campaign and shows it unless it shows. The purchase button carries one
    // binding, to this campaign, and only when the player can pay.
    void Show(const std::string& marketingCampaignID);
    // The purchase: sound, reservations, their icons' flights, analytics, then back to the reservations.
    void PurchaseAdCampaign(const std::string& marketingCampaignID);
    // Shown directly: no queue data.
    void ConfigurePopUpData() override {}

    const std::string& AdvertisementID() const { return _advertisementID; }
    Engine::RectTransform* PurchaseAdvertisementButtonTransform() const;
    Engine::Button* PurchaseButton() const { return _purchaseButton; }

protected:
    void OnCreated() override;
    void OnDisable() override;

private:
    void FindParts();

    DataManager* _dataManager = nullptr;
    AssetManager* _assetManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    Managers::AdvertisingManager* _advertisingManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    AdvertisingMenuRefactor* _advertisingMenu = nullptr;
    ReservationMenuRefactor* _reservationMenu = nullptr;
    AudioManager* _sounds = nullptr;
    std::string _advertisementID;
    Engine::Text* _heading = nullptr;
    Engine::Image* _mainImage = nullptr;
    Engine::Text* _description = nullptr;
    std::vector<BirdElement*> _birdElements;
    Engine::Text* _cost = nullptr;
    Engine::SceneObject* _notEnoughText = nullptr;
    Engine::Button* _purchaseButton = nullptr;
    Engine::Subscription _purchase; // replaced at every Show, cleared when hiding starts
    Engine::Subscription _hiding;
    std::uint64_t _shown = 0; // which Show a sprite answers
    bool _found = false;
};

} // namespace Quillmere
