#pragma once
// The advertising campaigns on offer, one card each in content order, rebuilt at every opening so that
// level unlocks and used-up campaigns show; its reservation button goes back to the reservations.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuRefactorBase.h"
#include "ui/menus/MarketingStub.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class MainMenu;

namespace Managers {
class AdvertisingManager;
}

class AdvertisingMenuRefactor : public MenuRefactorBase {
public:
    static constexpr const char* ReservationButtonPath = "BackingMask/ButtonPanel/ReservationButton";

    static auto InjectedFields() {
        return std::tuple{&AdvertisingMenuRefactor::_advertisingManager,
                          &AdvertisingMenuRefactor::_stubFactory, &AdvertisingMenuRefactor::_mainMenu,
                          &AdvertisingMenuRefactor::_itemShopSubPanelFactory};
    }

    // Rebuilds the cards, then opens.
    void OpenMenu() override;
    // Runs and clears OnMenuClosed first.
    void CloseMenu() override;

    // Cards.
    void ChangeStores();
    void RebuildItemPanels() { ChangeStores(); }
    void GenerateItemPanels(const std::vector<std::string>& shopIDs);
    const std::vector<Engine::Handle<MarketingStub>>& MarketingStubs() const { return _marketingStubs; }
    // The first card of the campaign; null when none.
    Engine::RectTransform* GetAdvertisementStubTransfrom(const std::string& id) const;

    // Back to the reservation menu through the switcher.
    void ResPress();

    std::function<void()> OnMenuClosed; // one-shot, run at the next close

protected:
    void OnCreated() override;

private:
    Managers::AdvertisingManager* _advertisingManager = nullptr;
    MarketingStub::Factory* _stubFactory = nullptr;
    MainMenu* _mainMenu = nullptr;
    std::vector<Engine::Handle<MarketingStub>> _marketingStubs;
    Engine::Subscription _resPress;
};

} // namespace Quillmere
