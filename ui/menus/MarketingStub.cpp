/*
 * Builds campaign cards and fills each one once its picture has arrived. Create returns a bare
 * card at once; the sprite callback then looks up the campaign's data, compares the player's level
 * with its opening level and passes the result to SetElements. That method finds the child parts
 * and dresses the card either as open, with a tap that leads to the popup, or as locked, with a
 * disabled button and grey colours. The factory's Initialise must come before Create, which uses
 * its pointers unchecked.
 */
#include "ui/menus/MarketingStub.h"

#include <cmath>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/screens/MarketingInformationPanel.h"

namespace Quillmere {
namespace {

// Gives null both when no child lies at the path and when the child lacks the component, so one
// null check at the caller covers either case.
template <class T> T* Part(Engine::SceneObject& root, const char* path) {
    Engine::SceneObject* found = root.FindChild(path);
    return found ? found->GetComponent<T>() : nullptr;
}

// The image is held through a handle because the sprite may arrive after the image is gone; the
// callback then does nothing.
void SetSpriteLater(AssetManager& assets, const std::string& id, Engine::Image* image) {
    if (!image) return;
    assets.GetSpriteByIDAsync(
        id, [target = Engine::Handle<Engine::Image>(image)](std::shared_ptr<const Engine::Sprite> sprite) {
            if (target) target->SetSprite(std::move(sprite));
        });
}

} // namespace

void MarketingStub::Factory::Initialise(AssetManager& assetManager, DataManager& dataManager,
                                        LocalisationManager& localisationManager,
                                        PlayerManager& playerManager,
                                        MarketingInformationPanel& marketingInformationPanel) {
    _assetManager = &assetManager;
    _dataManager = &dataManager;
    _localisationManager = &localisationManager;
    _playerManager = &playerManager;
    _panel = &marketingInformationPanel;
}

MarketingStub* MarketingStub::Factory::Create(Engine::Transform& parent, const std::string& advertID) {
    MarketingStub* stub = BuildUnder(parent.GetSceneObject());
    stub->GetSceneObject().SetName(advertID);
    // Handed over before the sprite is requested, so that it is in place whenever the callback
    // runs SetElements, whose locked branch reads it without a check.
    stub->_localisationManager = _localisationManager;
    _assetManager->GetSpriteByIDAsync(advertID, [this, card = Engine::Handle<MarketingStub>(stub),
                                                 advertID](std::shared_ptr<const Engine::Sprite> sprite) {
        // A card gone with its scene took the factory with it.
        if (!card) return;
        // Looked up when the picture arrives, not when the card is created; an unknown id leaves
        // the card unfilled.
        const AdvertisingData* data = _dataManager->GetAdvertisingDataByID(advertID);
        if (!data) return;
        // The level counts as it stands at this moment, and reaching it exactly is enough: with an
        // opening level of 5, level 5 gives an open card and level 4 a locked one.
        card->SetElements(std::move(sprite), advertID, _localisationManager->GetStringByID(data->name), *data,
                          *_panel, *_assetManager, _playerManager->CurrentLevel() >= data->levelUnlocked);
    });
    return stub;
}

void MarketingStub::FindParts() {
    // The flag is set before the lookups, so a part that is missing is not searched for again and
    // its pointer stays null.
    if (_found) return;
    _found = true;
    Engine::SceneObject& self = GetSceneObject();
    _button = Part<Engine::Button>(self, StubPath);
    _background = Part<Engine::Image>(self, StubPath);
    _name = Part<Engine::Text>(self, NamePath);
    _image = Part<Engine::Image>(self, ImagePath);
    _price = Part<Engine::Text>(self, PricePath);
    _currencyPanel = Part<Engine::Image>(self, CurrencyPanelPath);
    _banner = Part<Engine::Image>(self, BannerPath);
}

void MarketingStub::SetElements(std::shared_ptr<const Engine::Sprite> adImage, const std::string& id,
                                const std::string& name, const AdvertisingData& data,
                                MarketingInformationPanel& panel, AssetManager& assetManager, bool enabled) {
    FindParts();
    _advertisementID = id;
    if (_image) _image->SetSprite(std::move(adImage));
    if (_name) _name->SetText(name);
    const auto& glyphs = GameConstants::CURRENCYID_TO_EMOJIINDEX;
    if (enabled) {
        // The scoped subscription lives in the card's own member, which is what lets the callback
        // capture this; the id is captured by copy.
        if (_button) _tap = _button->OnClick.SubscribeScoped([this, id] { OpenMarketingInfoPanel(id); });
        if (_price) _price->SetText(glyphs.at("_BC") + " " + std::to_string(data.value));
    } else {
        if (_button) _button->SetInteractable(false);
        SetSpriteLater(assetManager, "_I_greypanel", _background);
        SetSpriteLater(assetManager, "greyPanel", _currencyPanel);
        if (_banner) _banner->SetColour(GameConstants::LightGrey.ToColour());
        if (_name) _name->SetColour(GameConstants::GreyFaded.ToColour());
        if (_image) _image->SetColour(GameConstants::GreyFaded.ToColour());
        if (_price) {
            // In the default rounding mode halves go to the even neighbour: 4.5 gives "4" and 5.5
            // gives "6".
            const std::string level = std::to_string(static_cast<int>(std::rint(data.levelUnlocked)));
            // The label either places the level in its slot or is followed by it.
            const std::string label = _localisationManager->GetStringByID("LEVEL");
            _price->SetText(glyphs.at("LOCKED") + (label.find("[0]") != std::string::npos
                                                       ? _localisationManager->GetStringByID("LEVEL", {level})
                                                       : label + level));
            _price->SetColour(Engine::Colour::White());
        }
    }
    _panel = &panel;
}

void MarketingStub::OpenMarketingInfoPanel(const std::string& id) {
    if (_panel) _panel->Show(id);
}

} // namespace Quillmere
