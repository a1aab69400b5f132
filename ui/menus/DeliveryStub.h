#pragma once
// One row of the delivery shop: the delivery's name, sub heading, picture and price on a panel coloured
// by the row's position, or grey with the level it unlocks at; an overlay counts its cooldown down. A
// tap on an unlocked row opens the delivery's information panel.

#include <cstdint>
#include <string>

#include "core/data/GameConstants.h"
#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere::Managers {
class DeliveryManager;
}

namespace Quillmere {

class AssetManager;
class DataManager;
class DeliveryInformationPanel;
class LocalisationManager;
class PlayerManager;

class DeliveryStub : public Engine::Component {
public:
    static constexpr const char* HeadingPath = "Heading";
    static constexpr const char* LinePath = "Line";
    static constexpr const char* SubHeadingPath = "SubHeading";
    static constexpr const char* BannerPath = "Banner";
    static constexpr const char* CostTextPath = "Banner/CostText";
    static constexpr const char* MainImagePath = "MainImage";
    static constexpr const char* BlackgroundPath = "Blackground";
    static constexpr const char* CountdownTimerPath = "Blackground/Timer";

    // From the template "UI/DeliveryStub".
    class Factory : public Engine::PlaceholderFactory<DeliveryStub> {
    public:
        void Initialise(AssetManager& assetManager, DataManager& dataManager,
                        Managers::DeliveryManager& deliveryManager, PlayerManager& playerManager,
                        DeliveryInformationPanel& deliveryInformationPanel);
        // The row at list position `index` under `parent`, keeping its local layout, named by the
        // delivery's id; locked while the player's fractional level is below the delivery's.
        DeliveryStub* Create(Engine::Transform& parent, int index, const std::string& deliveryID);

    private:
        AssetManager* _assetManager = nullptr;
        DataManager* _dataManager = nullptr;
        Managers::DeliveryManager* _deliveryManager = nullptr;
        PlayerManager* _playerManager = nullptr;
        DeliveryInformationPanel* _deliveryInformationPanel = nullptr;
    };

    static auto InjectedFields() { return std::tuple{&DeliveryStub::_localisationManager}; }

    Engine::Colour orangeLineColor = Colour32{211, 158, 55, 255}.ToColour();
    Engine::Colour blueLineColor = GameConstants::MainTextColor.ToColour();
    Engine::Colour greenLineColor = Colour32{67, 104, 62, 255}.ToColour();
    std::string DeliveryID;

    // Finds the parts; injected when the row is created.
    void Initialise();

    // Filling, in the factory's order.
    void SetColor(AssetManager& assetManager, int index, bool enabled);
    void SetData(DataManager& dataManager, const std::string& deliveryID, bool enabled);
    void SetPanel(DeliveryInformationPanel& panel) { _deliveryInformationPanel = &panel; }
    // Counts its own seconds from `timeRemaining`; nothing for 0 or less.
    void SetTimer(std::int64_t timeRemaining);

    void OpenDeliveryInformationPanel(const std::string& deliveryID);

    // "{0:00}:{1:00}" of whole minutes (all their digits) and seconds.
    static std::string MinutesAndSeconds(std::int64_t seconds);

private:
    Engine::Routine Countdown(std::int64_t timeRemaining);

    LocalisationManager* _localisationManager = nullptr;
    AssetManager* _assetManager = nullptr; // given by SetColor
    DeliveryInformationPanel* _deliveryInformationPanel = nullptr;
    Engine::Text* _heading = nullptr;
    Engine::Image* _line = nullptr;
    Engine::Text* _subHeading = nullptr;
    Engine::Image* _banner = nullptr;
    Engine::Text* _costText = nullptr;
    Engine::Image* _mainImage = nullptr;
    Engine::SceneObject* _blackground = nullptr;
    Engine::Text* _countdownTimer = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Image* _buttonImage = nullptr;
    Engine::Subscription _tap;
};

} // namespace Quillmere
