#pragma once
// The login scene's list of the accounts registered to the device, as cards; a tapped card logs in
// to that account as a guest. The list is fetched anew every time the panel shows.

#include <cstddef>
#include <vector>

#include "core/login/AccountPanel.h"
#include "core/startup/ILoginFlow.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class GameLoadManager;

class AccountSelectionPanel : public Engine::Component {
public:
    static constexpr const char* ContentPath = "Panel/BackingMask/ScrollView/Viewport/Content";

    // Injected.
    void Initialize(AccountPanel::Factory& accountPanelFactory, ILoginFlow& loginFlow,
                    GameLoadManager& gameLoadManager);

    // Shows the panel and lists the device's accounts; a failed listing leaves it empty.
    void Show(bool blockerCanClose);
    // Hides the panel and destroys every card.
    void Hide();
    // Replaces the cards by one per account, in list order.
    void CreateDeviceAccountCards(const std::vector<DeviceAccount>& userAccounts);
    void HandleAcountPanelTapped(AccountPanel& card);

    std::size_t CardCount() const;

protected:
    void Awake() override;

private:
    void DestroyCards();

    Engine::SceneObject* _content = nullptr;
    AccountPanel::Factory* _accountPanelFactory = nullptr;
    ILoginFlow* _playerAccountManager = nullptr;
    GameLoadManager* _gameLoadManager = nullptr;
};

} // namespace Quillmere
