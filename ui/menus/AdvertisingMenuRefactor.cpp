/*
 * Builds a list of campaign cards under the menu's content transform and keeps handles to them for
 * later lookup. Opening activates the menu, asks the advertising manager for the available ids,
 * replaces the old cards and then lets the base class open. Closing runs a one-time callback
 * before the base class closes. The reservation button hands control to the main menu's switcher.
 */
#include "ui/menus/AdvertisingMenuRefactor.h"

#include <utility>

#include "economy/advertising/AdvertisingManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/MainMenu.h"

namespace Quillmere {

void AdvertisingMenuRefactor::OnCreated() {
    MenuRefactorBase::OnCreated();
    // The click is held by a scoped subscription, so it ends with this menu. A missing button
    // leaves the menu usable without it.
    if (Engine::SceneObject* button = GetSceneObject().FindChild(ReservationButtonPath)) {
        if (auto* reservations = button->GetComponent<Engine::Button>())
            _resPress = reservations->OnClick.SubscribeScoped([this] { ResPress(); });
    }
}

void AdvertisingMenuRefactor::OpenMenu() {
    // The cards are built on an active menu, so that their parts wake before they are filled.
    GetSceneObject().SetActive(true);
    // The cards are in place before the base class opens the menu.
    ChangeStores();
    MenuRefactorBase::OpenMenu();
}

void AdvertisingMenuRefactor::CloseMenu() {
    // The member is emptied before the callback runs, so a callback that closes the menu again is
    // not run twice, and one that sets a new OnMenuClosed keeps it for the next close.
    if (OnMenuClosed) std::exchange(OnMenuClosed, nullptr)();
    MenuRefactorBase::CloseMenu();
}

void AdvertisingMenuRefactor::ChangeStores() {
    // A menu without its collaborators (a rig's) opens empty.
    if (!_advertisingManager || !_stubFactory) return;
    GenerateItemPanels(_advertisingManager->GetAvailableAds());
}

// The cards follow the order of the ids, and a repeated id gets a card of its own. Without a
// content parent the existing list is left as it is.
void AdvertisingMenuRefactor::GenerateItemPanels(const std::vector<std::string>& shopIDs) {
    Engine::Transform* content = ContentParent();
    if (!content) return;
    // This removes every child of the content, not just the cards, so nothing else placed there
    // outlives a rebuild. The first build skips it, as there are no cards yet.
    if (!_marketingStubs.empty()) Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*content);
    _marketingStubs.clear();
    for (const std::string& id : shopIDs)
        _marketingStubs.emplace_back(_stubFactory->Create(*content, id));
}

Engine::RectTransform* AdvertisingMenuRefactor::GetAdvertisementStubTransfrom(const std::string& id) const {
    for (const auto& stub : _marketingStubs) {
        // A handle can outlast its card, so it is tested before use.
        if (stub && stub->AdvertisementID() == id)
            return dynamic_cast<Engine::RectTransform*>(&stub->GetSceneObject().GetTransform());
    }
    return nullptr;
}

void AdvertisingMenuRefactor::ResPress() {
    if (_mainMenu) _mainMenu->ChangeActiveMenu(Menu::Reservation);
}

} // namespace Quillmere
