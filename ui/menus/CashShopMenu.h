#pragma once
// The cash shop: the rewarded-video offer, then the bundles, the item offers, the feather packs and the
// coin packs, each section under its banner and sorted by its order (equal orders keep data order).
// Offers whose quantity the player has used up are left out. Every opening builds the content afresh.

#include <vector>

#include "core/data/DataEnums.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuRefactorBase.h"
#include "ui/menus/CashShopBanner.h"
#include "ui/menus/CashShopGridPanel.h"
#include "ui/menus/LargeBundlePanel.h"
#include "ui/menus/MidSizedShopItemGrid.h"
#include "ui/menus/SmallBundlePanel.h"
#include "ui/menus/VideoPanel.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class DataManager;
class LocalisationManager;
class PlayerManager;

class CashShopMenu : public MenuRefactorBase {
public:
    // Injected: the base menu's collaborators first, then the menu's own.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                    DataManager& dataManager, PlayerManager& playerManager,
                    LocalisationManager& localisationManager, SmallBundlePanel::Factory& smallBundleFactory,
                    LargeBundlePanel::Factory& largeBundleFactory, CashShopBanner::Factory& bannerFactory,
                    MidSizedShopItemGrid::Factory& midSizedGridFactory,
                    CashShopGridPanel::Factory& gridPanelFactory, VideoPanel::Factory& videoPanelFactory);

    void OpenMenu() override;

    // Raised at the end of the opening, after the content is built.
    Engine::Event<MenuBase&>& OnOpened() { return _onMenuOpened; }

private:
    // The offers of the pack type, sorted by order.
    std::vector<CashShopItemData> OffersOf(const std::vector<CashShopItemData>& candidates,
                                           PackType type) const;

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    SmallBundlePanel::Factory* _smallBundleFactory = nullptr;
    LargeBundlePanel::Factory* _largeBundleFactory = nullptr;
    CashShopBanner::Factory* _bannerFactory = nullptr;
    MidSizedShopItemGrid::Factory* _midSizedGridFactory = nullptr;
    CashShopGridPanel::Factory* _gridPanelFactory = nullptr;
    VideoPanel::Factory* _videoPanelFactory = nullptr;
    Engine::Event<MenuBase&> _onMenuOpened;
};

} // namespace Quillmere
