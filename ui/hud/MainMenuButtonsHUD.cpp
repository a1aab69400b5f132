/*
 * Ties the bar to the menu switcher in both directions: a click asks for the menu named in
 * kMenuButtons, and the switcher's enabled events turn some of the buttons on or off. Initialize
 * runs the base step first, which finds and binds the buttons through OnCreated, and only then
 * stores the collaborators and subscribes to them. An opening radial menu hides the bar, and a
 * closing one asks for it back through Show, which may refuse.
 */
#include "ui/hud/MainMenuButtonsHUD.h"

#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/MainMenu.h"

namespace Quillmere {
namespace {

// Each menu button of the bar and the menu it asks for.
struct MenuButton {
    const char* child;
    const char* menu;
};
// Both columns are matched as text, the first against child objects and the second by ParseMenu,
// so a renamed child or menu must be changed here too. NewSpeciesButton has no row and therefore
// gets no click binding here.
constexpr MenuButton kMenuButtons[] = {
    {"InventoryCraftingButton", "InventoryCrafting"},
    {"ShopButton", "Shop"},
    {"CashShopButton", "CashShop"},
    {"TaskMenuButton", "Task"},
    {"ReservationButton", "Reservation"},
    {"AdvertisingButton", "Advertising"},
    {"CameraButton", "Camera"},
    {"SettingsButton", "Settings"},
};

} // namespace

void MainMenuButtonsHUD::Initialize(UIManager& uiManager, RadialMenuManager& radialMenuManager,
                                    MainMenu& mainMenu, PrioritizedStartManager& startManager) {
    // Reaches this class's OnCreated while _mainMenu is still null; that works because the click
    // handlers read the pointer only when a click comes.
    HUD::Initialise(uiManager);
    _radialMenuManager = &radialMenuManager;
    _mainMenu = &mainMenu;
    const Engine::Handle<MainMenuButtonsHUD> self(this);
    radialMenuManager.OnOpened.Subscribe(self, [this](RadialMenu&) { Hide(false); });
    radialMenuManager.OnClosed.Subscribe(self, [this](RadialMenu&) { Show(false); });
    mainMenu.OnMenuEnabledChanged().Subscribe(
        self, [this](Menu menu, bool enabled) { OnMenuEnabledChanged(menu, enabled); });
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

void MainMenuButtonsHUD::OnCreated() {
    HUD::OnCreated();
    _craftingMenuButton = FindButton("InventoryCraftingButton");
    _shopMenuButton = FindButton("ShopButton");
    _cashShopMenuButton = FindButton("CashShopButton");
    _taskMenuButton = FindButton("TaskMenuButton");
    _newSpeciesButton = FindButton("NewSpeciesButton");
    _settingsMenuButton = FindButton("SettingsButton");
    // Looked up directly instead of through FindButton, so a bar without this button logs no
    // error.
    if (Engine::SceneObject* arMode = GetSceneObject().FindChild("ARModeButton"))
        _arModeButton = arMode->GetComponent<Quillmere::ARModeButton>();
    for (const MenuButton& entry : kMenuButtons) {
        Engine::SceneObject* child = GetSceneObject().FindChild(entry.child);
        auto* button = child ? child->GetComponent<Engine::Button>() : nullptr;
        if (!button) continue; // already reported by FindButton, or a bar without it
        // The handler copies the menu pointer, which refers to a string literal and so outlives
        // it. The subscription is stored with the bar to keep the binding for the bar's lifetime.
        _buttonClicks.push_back(
            button->OnClick.SubscribeScoped([this, menu = entry.menu] { ChangeActiveMenu(menu); }));
    }
}

Engine::RectTransform* MainMenuButtonsHUD::FindButton(const char* name) const {
    Engine::SceneObject* child = GetSceneObject().FindChild(name);
    if (!child) {
        Engine::Log::Error(GetSceneObject().GetName() + " has no \"" + name + "\"");
        return nullptr;
    }
    return &Engine::RectTransform::Ensure(*child);
}

void MainMenuButtonsHUD::Show(bool instant) {
    // A refused call returns before the base flips its showing flag, so a later Show still slides
    // the bar in.
    if (_radialMenuManager && _radialMenuManager->CurrentMenu()) return;
    if (!_mainMenu) return;
    HUD::Show(instant);
}

void MainMenuButtonsHUD::ChangeActiveMenu(std::string_view menuName) {
    _mainMenu->ChangeActiveMenu(ParseMenu(menuName));
}

void MainMenuButtonsHUD::OnMenuEnabledChanged(Menu menu, bool enabled) {
    // Menus without a case, such as Settings, leave their buttons as they are.
    switch (menu) {
    case Menu::Task:
        TaskButtonEnabled(enabled);
        break;
    case Menu::InventoryCrafting:
        CraftingButtonEnabled(enabled);
        break;
    case Menu::Shop:
        ShopButtonEnabled(enabled);
        break;
    case Menu::NewSpeciesButton:
        NewSpeciesButtonEnabled(enabled);
        break;
    default: // the cash-shop button follows no flag
        break;
    }
}

bool MainMenuButtonsHUD::IsActive(const Engine::RectTransform* button) {
    // A missing button counts as disabled. The object's own flag is read, so sliding the bar away
    // does not change the answer.
    return button && button->GetSceneObject().IsActiveSelf();
}

void MainMenuButtonsHUD::SetActive(Engine::RectTransform* button, bool active) {
    if (button) button->GetSceneObject().SetActive(active);
}

} // namespace Quillmere
