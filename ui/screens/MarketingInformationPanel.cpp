/*
 * Shows one advertising campaign with its picture, price and the birds it attracts, and buys it on
 * a tap. Show numbers each showing, and the sprite callbacks compare that number before touching
 * the panel, since they may arrive after another campaign has taken its place. The purchase
 * subscription exists just while an affordable campaign is on show; hiding, disabling and buying
 * each drop it. A purchase sends the resulting reservations to the effects and the analytics, then
 * moves the player from the advertising menu to the reservation menu.
 */
#include "ui/screens/MarketingInformationPanel.h"

#include <memory>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsManager.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/BirdElement.h"
#include "ui/menus/ReservationMenuRefactor.h"

namespace Quillmere {
namespace {

// Gives null both for a missing object and for an object without the component, so callers test
// one pointer.
template <class T> T* Part(Engine::SceneObject& root, const char* path) {
    Engine::SceneObject* found = root.FindChild(path);
    return found ? found->GetComponent<T>() : nullptr;
}

std::string Price(std::int32_t value) {
    // A price of 120 becomes the currency's symbol, a space and "120". The lookup throws if the
    // table has no such key.
    return GameConstants::CURRENCYID_TO_EMOJIINDEX.at("_BC") + " " + std::to_string(value);
}

} // namespace

void MarketingInformationPanel::Initialise(DataManager& dataManager, AssetManager& assetManager,
                                           PlayerManager& playerManager,
                                           Managers::AdvertisingManager& advertisingManager,
                                           EffectsManager& effectsManager, AnalyticsManager& analyticsManager,
                                           LocalisationManager& localisationManager,
                                           AdvertisingMenuRefactor& advertisingMenu,
                                           ReservationMenuRefactor& reservationMenu,
                                           AudioManager& audioManager) {
    // Keeps plain pointers and takes no ownership, so the objects passed in must outlive the
    // panel, and this must run before the first Show.
    _sounds = &audioManager;
    _dataManager = &dataManager;
    _assetManager = &assetManager;
    _playerManager = &playerManager;
    _advertisingManager = &advertisingManager;
    _effectsManager = &effectsManager;
    _analyticsManager = &analyticsManager;
    _localisationManager = &localisationManager;
    _advertisingMenu = &advertisingMenu;
    _reservationMenu = &reservationMenu;
}

void MarketingInformationPanel::OnCreated() {
    TransitionPanel::OnCreated();
    FindParts();
    // A binding outliving the popup would buy from a hidden popup.
    _hiding = OnHiding().SubscribeScoped([this] { _purchase.Reset(); });
}

void MarketingInformationPanel::OnDisable() {
    _purchase.Reset();
}

void MarketingInformationPanel::FindParts() {
    // Both OnCreated and Show call this, and the flag makes the second call do nothing. It is set
    // even when some parts were not found, so a missing part is not searched for again.
    if (_found) return;
    _found = true;
    Engine::SceneObject& self = GetSceneObject();
    _heading = Part<Engine::Text>(self, HeadingPath);
    _mainImage = Part<Engine::Image>(self, MainImagePath);
    _description = Part<Engine::Text>(self, DescriptionPath);
    if (Engine::SceneObject* requirements = self.FindChild(ItemRequirementsPath))
        _birdElements = requirements->GetComponentsInChildren<BirdElement>(true);
    _cost = Part<Engine::Text>(self, CostPath);
    _notEnoughText = self.FindChild(NotEnoughTextPath);
    _purchaseButton = Part<Engine::Button>(self, PurchaseButtonPath);
}

Engine::RectTransform* MarketingInformationPanel::PurchaseAdvertisementButtonTransform() const {
    return _purchaseButton
               ? dynamic_cast<Engine::RectTransform*>(&_purchaseButton->GetSceneObject().GetTransform())
               : nullptr;
}

void MarketingInformationPanel::Show(const std::string& marketingCampaignID) {
    EnsureCreated();
    FindParts();
    const AdvertisingData* data = _dataManager->GetAdvertisingDataByID(marketingCampaignID);
    // An unknown id leaves before the showing number, the texts or the purchase binding change,
    // and the popup is not opened for it.
    if (!data) {
        Engine::Log::Error("No advertising campaign " + marketingCampaignID + " to show");
        return;
    }
    _advertisementID = marketingCampaignID;
    // If campaign A is showing 1 and B then becomes showing 2, a sprite asked for by A comes back
    // with 1, finds 2 and is dropped. Comparing campaign ids would not tell two showings of the
    // same campaign apart.
    const std::uint64_t shown = ++_shown;
    auto current = [this, shown, self = Engine::Handle<MarketingInformationPanel>(this)] {
        // The handle is tested first, so the counter is not read through a panel that is gone.
        return self && _shown == shown;
    };
    if (_heading) _heading->SetText(_localisationManager->GetStringByID(data->name));
    if (_mainImage) {
        _assetManager->GetSpriteByIDAsync(marketingCampaignID,
                                          [this, current](std::shared_ptr<const Engine::Sprite> sprite) {
                                              if (current() && _mainImage)
                                                  _mainImage->SetSprite(std::move(sprite));
                                          });
    }
    if (_description) {
        const auto description = _dataManager->GetItemDescription(marketingCampaignID);
        _description->SetText(description ? _localisationManager->GetStringByID(*description) : "");
    }
    // Every cell goes off first, so birds left from a campaign with more of them do not stay on
    // view.
    for (BirdElement* element : _birdElements)
        element->SetActive(false);
    // Bounded by both lists: birds beyond the last cell are left out.
    for (std::size_t i = 0; i < data->birdsAttracted.size() && i < _birdElements.size(); ++i) {
        const std::string birdID = data->birdsAttracted[i].id;
        struct Pair {
            std::shared_ptr<const Engine::Sprite> outline, bird;
            int arrived = 0;
        };
        // Each bird needs two sprites, which may arrive in either order. Both callbacks share this
        // record, which lives until the last of them lets go of it.
        auto pair = std::make_shared<Pair>();
        BirdElement* element = _birdElements[i];
        auto arrive = [this, current, pair, element, birdID] {
            // The first arrival makes the count 1 and returns; the second makes it 2 and fills the
            // cell. Calls are counted, not sprites, so a null sprite does not hold the pair back.
            // Whether the bird is discovered is asked at this moment, not when Show ran.
            if (++pair->arrived < 2 || !current()) return;
            element->SetElements(pair->outline, pair->bird, _playerManager->IsBirdDiscovered(birdID));
        };
        _assetManager->GetSpriteByIDAsync(birdID + "_outline",
                                          [pair, arrive](std::shared_ptr<const Engine::Sprite> s) {
                                              pair->outline = std::move(s);
                                              arrive();
                                          });
        _assetManager->GetSpriteByIDAsync(birdID, [pair, arrive](std::shared_ptr<const Engine::Sprite> s) {
            pair->bird = std::move(s);
            arrive();
        });
    }
    if (_cost) _cost->SetText(Price(data->value));
    // Holding exactly the price is enough: 50 held against 50 shows the button, and 49 shows the
    // line in its place.
    const bool affordable = _playerManager->GetPackagesCurrency() >= data->value;
    if (_notEnoughText) _notEnoughText->SetActive(!affordable);
    // Dropped before the affordability test, because a campaign the player cannot afford binds
    // nothing new and would otherwise leave the previous campaign's action in place.
    _purchase.Reset();
    if (_purchaseButton) {
        _purchaseButton->GetSceneObject().SetActive(affordable);
        if (affordable)
            _purchase = _purchaseButton->OnClick.SubscribeScoped(
                [this, marketingCampaignID] { PurchaseAdCampaign(marketingCampaignID); });
    }
    // A popup already on view is refilled where it stands and does not play its showing again.
    if (!Showing()) TransitionPanel::Show(true);
}

void MarketingInformationPanel::PurchaseAdCampaign(const std::string& marketingCampaignID) {
    {
        // Two campaign ids have a sound of their own; the rest share the last one.
        const char* sound = marketingCampaignID == "_A001"   ? "SFX/Phone_Ring"
                            : marketingCampaignID == "_A004" ? "SFX/Text_Alert"
                                                             : "SFX/Purchase_ad_campaign";
        _sounds->PlayAudioClipOneShot(sound, AudioGlobalClipTypes::SFX);
    }
    // The result drives all that follows: one flying item for each reservation, and their number
    // in the analytics event.
    const auto reservations = _advertisingManager->BuyAdvertisement(marketingCampaignID);
    if (_purchaseButton) {
        for (std::size_t k = 0; k < reservations.size(); ++k) {
            const BirdInstance& bird = reservations[k]->birdInstance;
            // The birds leave one after another, half a second apart: three of them start at 0,
            // 0.5 and 1.0 seconds. This comes before Hide because the button is where they start
            // from.
            _effectsManager->CreateItemEffect(_purchaseButton->GetSceneObject(),
                                              QuantityTuple(bird.GetVIPOrDataID(), 1),
                                              0.5f * static_cast<float>(k));
        }
    }
    // The currency is read after BuyAdvertisement has run, so the event carries the amount held at
    // that point.
    _analyticsManager->SendBuyAdEvent(marketingCampaignID, _playerManager->GetPackagesCurrency(),
                                      static_cast<std::int32_t>(reservations.size()));
    // The binding goes before the popup starts to hide, so another tap during the transition does
    // not buy again.
    _purchase.Reset();
    Hide();
    _advertisingMenu->CloseMenu();
    _reservationMenu->OpenMenu();
}

} // namespace Quillmere
