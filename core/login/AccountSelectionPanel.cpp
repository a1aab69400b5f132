/*
 * Lists the device's accounts as cards and passes a tapped one on for recovery. Show asks the
 * login flow for the accounts; the answer comes through a callback, which rebuilds the cards under
 * the content object found in Awake. A tap turns the card's data back into a DeviceAccount for the
 * load manager. Initialize has to run before Show, which goes straight to the injected login flow.
 */
#include "core/login/AccountSelectionPanel.h"

#include "core/startup/GameLoadManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void AccountSelectionPanel::Initialize(AccountPanel::Factory& accountPanelFactory, ILoginFlow& loginFlow,
                                       GameLoadManager& gameLoadManager) {
    _accountPanelFactory = &accountPanelFactory;
    _playerAccountManager = &loginFlow;
    _gameLoadManager = &gameLoadManager;
}

void AccountSelectionPanel::Awake() {
    _content = GetSceneObject().FindChild(ContentPath);
    if (!_content) Engine::Log::Error(std::string("AccountSelectionPanel has no ") + ContentPath);
}

void AccountSelectionPanel::Show(bool) {
    GetSceneObject().SetActive(true);
    // The answer may come after the panel is gone, so the callback holds a handle instead of this
    // and does nothing once it no longer resolves.
    Engine::Handle<AccountSelectionPanel> self(this);
    _playerAccountManager->GetAccountsRegisteredToDevice(
        [self](const std::vector<DeviceAccount>& accounts) {
            if (auto* panel = self.Get()) panel->CreateDeviceAccountCards(accounts);
        },
        [] { Engine::Log::Warning("The accounts of this device could not be listed"); });
}

void AccountSelectionPanel::CreateDeviceAccountCards(const std::vector<DeviceAccount>& userAccounts) {
    if (!_content) return;
    DestroyCards(); // showing the list again must not list every account twice
    for (const DeviceAccount& account : userAccounts)
        _accountPanelFactory->Create(*_content, account,
                                     [this](AccountPanel& card) { HandleAcountPanelTapped(card); });
}

void AccountSelectionPanel::Hide() {
    GetSceneObject().SetActive(false);
    DestroyCards();
}

void AccountSelectionPanel::DestroyCards() {
    if (!_content) return;
    // Goes from the last child to the first because detaching a card shortens the list: three
    // cards are taken at 2, 1, 0 and none is skipped.
    for (std::size_t i = _content->GetChildCount(); i-- > 0;) {
        Engine::SceneObject* card = _content->GetChild(i);
        card->SetParent(nullptr, false); // out of the list at once; destruction waits for the frame's end
        Engine::SceneObject::Destroy(card);
    }
}

std::size_t AccountSelectionPanel::CardCount() const {
    return _content ? _content->GetChildCount() : 0;
}

void AccountSelectionPanel::HandleAcountPanelTapped(AccountPanel& card) {
    DeviceAccount account;
    // The game user is copied whole, but of the user account just the id is set.
    account.userGame = card.GameUserData;
    account.userAccount.account_id = card.AccountID;
    GetSceneObject().SetActive(false); // at once, without a transition; the cards stay
    _gameLoadManager->RecoverAccount(account);
}

} // namespace Quillmere
