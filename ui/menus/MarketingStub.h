#pragma once
// One campaign card of the advertising menu: its picture, name and price, or, above the player's
// level, a grey locked card with the level it opens at. An open card's tap shows the campaign popup.

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class DataManager;
class LocalisationManager;
class MarketingInformationPanel;
class PlayerManager;
struct AdvertisingData;

class MarketingStub : public Engine::Component {
public:
    static constexpr const char* StubPath = "Stub";
    static constexpr const char* NamePath = "Stub/Banner/Name";
    static constexpr const char* ImagePath = "Stub/Image";
    static constexpr const char* PricePath = "Stub/StayDetails/Duration";
    static constexpr const char* CurrencyPanelPath = "Stub/StayDetails";
    static constexpr const char* BannerPath = "Stub/Banner";

    // From the template "MarketingStub"; each card is named by its campaign id and stays empty until
    // its picture has arrived.
    class Factory : public Engine::PlaceholderFactory<MarketingStub> {
    public:
        void Initialise(AssetManager& assetManager, DataManager& dataManager,
                        LocalisationManager& localisationManager, PlayerManager& playerManager,
                        MarketingInformationPanel& marketingInformationPanel);
        MarketingStub* Create(Engine::Transform& parent, const std::string& advertID);

    private:
        AssetManager* _assetManager = nullptr;
        DataManager* _dataManager = nullptr;
        LocalisationManager* _localisationManager = nullptr;
        PlayerManager* _playerManager = nullptr;
        MarketingInformationPanel* _panel = nullptr;
    };

    void SetElements(std::shared_ptr<const Engine::Sprite> adImage, const std::string& id,
                     const std::string& name, const AdvertisingData& data, MarketingInformationPanel& panel,
                     AssetManager& assetManager, bool enabled);
    void OpenMarketingInfoPanel(const std::string& id);

    const std::string& AdvertisementID() const { return _advertisementID; }
    Engine::Text* PriceText() const { return _price; }
    Engine::Button* GetButton() const { return _button; }

private:
    void FindParts();

    std::string _advertisementID;
    LocalisationManager* _localisationManager = nullptr; // the factory's, for the locked card's "LEVEL"
    MarketingInformationPanel* _panel = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Image* _background = nullptr;
    Engine::Text* _name = nullptr;
    Engine::Image* _image = nullptr;
    Engine::Text* _price = nullptr;
    Engine::Image* _currencyPanel = nullptr;
    Engine::Image* _banner = nullptr;
    Engine::Subscription _tap;
    bool _found = false;
};

} // namespace Quillmere
