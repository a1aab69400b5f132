/*
 * Keeps at most one menu recorded as active and switches by closing the previous menu, opening the
 * requested one and raising the change event. The menus' own closed events feed back into the same
 * record, so a menu closed elsewhere is not closed again at the next switch. A separate table of
 * flags decides whether a switch may happen. Initialize must run first, as it fills the menu table
 * and the analytics pointer.
 */
#include "ui/framework/MainMenu.h"

#include "core/services/AnalyticsManager.h"
#include "engine/base/Log.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/TaskMenu.h"

namespace Quillmere {

void MainMenu::Initialize(DeliveryMenuRefactor& deliveryMenu, SettingsMenu& settingsMenu,
                          CraftingMenuRefactor& craftingMenu, PhotoCameraMenu& cameraMenu, BlockerManager&,
                          CashShopMenu& cashShopMenu, AnalyticsManager& analyticsManager, TaskMenu& taskMenu,
                          ReservationMenuRefactor& reservationMenu,
                          AdvertisingMenuRefactor& advertisingMenu) {
    _analyticsManager = &analyticsManager;
    _menuDictionary = {
        {Menu::Advertising, &advertisingMenu},
        {Menu::Reservation, &reservationMenu},
        {Menu::Task, &taskMenu},
        {Menu::InventoryCrafting, &craftingMenu},
        {Menu::CashShop, &cashShopMenu},
        {Menu::Shop, &deliveryMenu},
        {Menu::Settings, &settingsMenu},
        {Menu::Camera, &cameraMenu},
    };
    ClearWhenClosed(advertisingMenu.OnClosed(), Menu::Advertising);
    // The cast selects the base class's OnClosed, whose event type is the one ClearWhenClosed
    // takes.
    ClearWhenClosed(static_cast<MenuBase&>(reservationMenu).OnClosed(), Menu::Reservation);
    ClearWhenClosed(taskMenu.OnClosed(), Menu::Task);
    ClearWhenClosed(craftingMenu.OnClosed(), Menu::InventoryCrafting);
    ClearWhenClosed(cashShopMenu.OnClosed(), Menu::CashShop);
    ClearWhenClosed(deliveryMenu.OnClosed(), Menu::Shop);
    ClearWhenClosed(static_cast<MenuBase&>(settingsMenu).OnClosed(), Menu::Settings);
}

void MainMenu::ClearWhenClosed(Engine::Event<MenuBase&>& closed, Menu menu) {
    closed.Subscribe([this, menu](MenuBase&) {
        // The comparison keeps a close reported by one menu from clearing the record of another
        // that has become active since.
        if (_activeMenu == menu) _activeMenu = Menu::None;
    });
}

bool MainMenu::ChangeActiveMenu(Menu requested) {
    // None has no table entry but passes, because asking for it closes whatever is open.
    if (requested != Menu::None && !_menuDictionary.contains(requested)) {
        Engine::Log::Warning(MenuName(requested) + " has no menu to open");
        return false;
    }
    const bool enabled = IsMenuEnabled(requested);
    if (enabled) {
        // Saved because CloseMenu may raise the closed event, which resets _activeMenu to None;
        // comparing the request with the field afterwards would reopen the menu just closed.
        const Menu previous = _activeMenu;
        if (previous != Menu::None) _menuDictionary.at(previous)->CloseMenu();
        // With Shop open, asking for Shop gives None, so it only closes; asking for Task closes
        // Shop and opens Task.
        _activeMenu = requested == previous ? Menu::None : requested;
        if (_activeMenu != Menu::None) _menuDictionary.at(_activeMenu)->OpenMenu();
        _onMenuChanged.Raise(_activeMenu);
    }
    // Outside the enabled check, so a request that was refused or that closed its menu is reported
    // too.
    if (requested != Menu::None) _analyticsManager->SendOpenMenuEvent(MenuName(requested));
    return enabled;
}

bool MainMenu::ChangeActiveMenu(std::string_view menuName) {
    return ChangeActiveMenu(ParseMenu(menuName));
}

MenuBase* MainMenu::ActiveMenu() const {
    // None is not in the table, so the search fails and the answer is null.
    auto found = _menuDictionary.find(_activeMenu);
    return found == _menuDictionary.end() ? nullptr : found->second;
}

void MainMenu::EnableMenu(Menu menu, bool enabled) {
    // A value without a flag throws std::out_of_range here and gains no entry. Only the flag is
    // changed: disabling the active menu does not close it in this method.
    bool& flag = _menuEnabledState.at(menu);
    if (flag == enabled) return;
    flag = enabled;
    _onMenuEnabledChanged.Raise(menu, enabled);
}

bool MainMenu::IsMenuEnabled(Menu menu) const {
    return _menuEnabledState.at(menu);
}

} // namespace Quillmere
