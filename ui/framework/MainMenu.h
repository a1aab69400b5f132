#pragma once
// The switcher of the eight main menus: at most one is open; asking for the open one closes it. It keeps
// which menus are enabled and reports every change.

#include <map>
#include <string_view>

#include "engine/base/Event.h"
#include "ui/framework/Menu.h"

namespace Quillmere {

class AdvertisingMenuRefactor;
class AnalyticsManager;
class BlockerManager;
class CashShopMenu;
class CraftingMenuRefactor;
class DeliveryMenuRefactor;
class MenuBase;
class PhotoCameraMenu;
class ReservationMenuRefactor;
class SettingsMenu;
class TaskMenu;

class MainMenu {
public:
    // Injected: builds the menu table. A menu closed by any path clears the active menu, silently,
    // except the camera menu, which only ChangeActiveMenu clears.
    void Initialize(DeliveryMenuRefactor& deliveryMenu, SettingsMenu& settingsMenu,
                    CraftingMenuRefactor& craftingMenu, PhotoCameraMenu& cameraMenu,
                    BlockerManager& blockerManager, CashShopMenu& cashShopMenu,
                    AnalyticsManager& analyticsManager, TaskMenu& taskMenu,
                    ReservationMenuRefactor& reservationMenu, AdvertisingMenuRefactor& advertisingMenu);

    // Closes the open menu and opens the requested one unless it was the open one; raises
    // OnMenuChanged even when nothing changed. Answers the requested menu's enabled flag. A value
    // without a menu (the new-species button) logs a warning and changes nothing.
    bool ChangeActiveMenu(Menu requested);
    // By exact member name; std::invalid_argument for any other text.
    bool ChangeActiveMenu(std::string_view menuName);
    // Null while no menu is active.
    MenuBase* ActiveMenu() const;

    // Raises OnMenuEnabledChanged only when the flag changes.
    void EnableMenu(Menu menu, bool enabled);
    bool IsMenuEnabled(Menu menu) const;

    Engine::Event<Menu>& OnMenuChanged() { return _onMenuChanged; }
    Engine::Event<Menu, bool>& OnMenuEnabledChanged() { return _onMenuEnabledChanged; }

private:
    void ClearWhenClosed(Engine::Event<MenuBase&>& closed, Menu menu);

    Engine::Event<Menu> _onMenuChanged;
    Engine::Event<Menu, bool> _onMenuEnabledChanged;
    std::map<Menu, MenuBase*> _menuDictionary;
    Menu _activeMenu = Menu::None;
    // The new-species button has a flag but no menu.
    std::map<Menu, bool> _menuEnabledState{
        {Menu::Reservation, true},
        {Menu::Advertising, true},
        {Menu::Task, true},
        {Menu::Camera, true},
        {Menu::InventoryCrafting, true},
        {Menu::Shop, true},
        {Menu::Settings, true},
        {Menu::None, true},
        {Menu::CashShop, true},
        {Menu::NewSpeciesButton, true},
    };
    AnalyticsManager* _analyticsManager = nullptr;
};

} // namespace Quillmere
