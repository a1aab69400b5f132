/*
 * Builds the cash shop's content each time the menu opens. OpenMenu clears the content parent,
 * drops the offers that are used up, and passes the rest through OffersOf once per pack type. Each
 * resulting list goes to the factory of its panel or grid, and a section with no offers gets no
 * banner. Initialise must have run before, since the managers and factories are used without a
 * null check.
 */
#include "ui/menus/CashShopMenu.h"

#include <algorithm>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneObject.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {

void CashShopMenu::Initialise(
    AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
    DataManager& dataManager, PlayerManager& playerManager, LocalisationManager& localisationManager,
    SmallBundlePanel::Factory& smallBundleFactory, LargeBundlePanel::Factory& largeBundleFactory,
    CashShopBanner::Factory& bannerFactory, MidSizedShopItemGrid::Factory& midSizedGridFactory,
    CashShopGridPanel::Factory& gridPanelFactory, VideoPanel::Factory& videoPanelFactory) {
    MenuBase::Initialise(audioManager, uiManager, blockerManager);
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _localisationManager = &localisationManager;
    _smallBundleFactory = &smallBundleFactory;
    _largeBundleFactory = &largeBundleFactory;
    _bannerFactory = &bannerFactory;
    _midSizedGridFactory = &midSizedGridFactory;
    _gridPanelFactory = &gridPanelFactory;
    _videoPanelFactory = &videoPanelFactory;
}

// Copies the candidates of one type, then sorts the copy, so the candidate list can be reused for
// the next type.
std::vector<CashShopItemData> CashShopMenu::OffersOf(const std::vector<CashShopItemData>& candidates,
                                                     PackType type) const {
    std::vector<CashShopItemData> offers;
    for (const CashShopItemData& offer : candidates)
        if (offer.PackType == static_cast<std::int32_t>(type)) offers.push_back(offer);
    // The sort must be stable to keep data order among equals: A(2), B(1), C(1) becomes B, C, A.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const CashShopItemData& a, const CashShopItemData& b) { return a.Order < b.Order; });
    return offers;
}

void CashShopMenu::OpenMenu() {
    MenuBase::OpenMenu();
    if (Engine::Transform* content = ContentParent()) {
        // Removes the content of the previous opening, which the new sections would otherwise
        // follow as duplicates.
        Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*content);
        std::vector<CashShopItemData> candidates;
        for (const CashShopItemData& offer : _dataManager->GetAllCashShopData())
            if (offer.QuantityAvailable < 0 ||
                _playerManager->GetSKUPurchases(offer.SKU) < offer.QuantityAvailable)
                candidates.push_back(offer);

        // Sections are created in the order they are to appear under the parent.
        _videoPanelFactory->Create(*content);
        const auto small = OffersOf(candidates, PackType::SmallBundle);
        const auto large = OffersOf(candidates, PackType::LargeBundle);
        // Small and large bundles share one banner, so it is needed when either list has an offer.
        if (!small.empty() || !large.empty())
            _bannerFactory->Create(*content, _localisationManager->GetStringByID("BUNDLE"));
        for (const CashShopItemData& offer : small)
            _smallBundleFactory->Create(*content, offer);
        for (const CashShopItemData& offer : large)
            _largeBundleFactory->Create(*content, offer);
        if (const auto items = OffersOf(candidates, PackType::MediumItem); !items.empty()) {
            _bannerFactory->Create(*content, _localisationManager->GetStringByID("ITEMS"));
            _midSizedGridFactory->Create(*content, items);
        }
        if (const auto feathers = OffersOf(candidates, PackType::HardCurrencyPacks); !feathers.empty()) {
            _bannerFactory->Create(*content, _localisationManager->GetStringByID("_HCNAME"));
            _gridPanelFactory->Create(*content, feathers);
        }
        if (const auto coins = OffersOf(candidates, PackType::SoftCurrencyPacks); !coins.empty()) {
            _bannerFactory->Create(*content, _localisationManager->GetStringByID("_BCNAME"));
            _gridPanelFactory->Create(*content, coins);
        }
    }
    // The sound and the event follow even when there is no content parent to fill.
    _audioManager->PlayAudioClipOneShot("UI/Marketing_Panel", AudioGlobalClipTypes::SFX);
    _onMenuOpened.Raise(*this);
}

} // namespace Quillmere
