#pragma once
// The menu-button bar along the bottom of the HUD: each button asks the switcher for its menu, the
// buttons follow the switcher's enabled flags, and the bar stays away while a radial menu is open.

#include <string_view>
#include <vector>

#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/Menu.h"
#include "ui/hud/HUD.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class ARModeButton;
class MainMenu;
class PrioritizedStartManager;
class RadialMenuManager;

class MainMenuButtonsHUD : public HUD, public IStartable {
public:
    // Injected: the HUD's manager, then the bar's own collaborators; takes part in the ordered start.
    void Initialize(UIManager& uiManager, RadialMenuManager& radialMenuManager, MainMenu& mainMenu,
                    PrioritizedStartManager& startManager);

    // Shows only while no radial menu is open, and only once the switcher is known.
    void Show(bool instant) override;
    // The bar has no start work.
    Engine::Routine DoPrioritizedStart() override { return {}; }

    // By the menu's exact member name (std::invalid_argument for any other text).
    void ChangeActiveMenu(std::string_view menuName);

    // The buttons, as fly-to and tutorial targets; null when the bar lacks one.
    Engine::RectTransform* CraftingMenuButton() const { return _craftingMenuButton; }
    Engine::RectTransform* ShopMenuButton() const { return _shopMenuButton; }
    Engine::RectTransform* CashShopMenuButton() const { return _cashShopMenuButton; }
    Engine::RectTransform* TaskMenuButton() const { return _taskMenuButton; }
    Engine::RectTransform* SettingsMenuButton() const { return _settingsMenuButton; }
    Quillmere::ARModeButton* ARModeButton() const { return _arModeButton.Get(); }

    // Whether each button's object is active.
    bool CraftingButtonEnabled() const { return IsActive(_craftingMenuButton); }
    void CraftingButtonEnabled(bool enabled) { SetActive(_craftingMenuButton, enabled); }
    bool ShopButtonEnabled() const { return IsActive(_shopMenuButton); }
    void ShopButtonEnabled(bool enabled) { SetActive(_shopMenuButton, enabled); }
    bool CashShopButtonEnabled() const { return IsActive(_cashShopMenuButton); }
    void CashShopButtonEnabled(bool enabled) { SetActive(_cashShopMenuButton, enabled); }
    bool TaskButtonEnabled() const { return IsActive(_taskMenuButton); }
    void TaskButtonEnabled(bool enabled) { SetActive(_taskMenuButton, enabled); }
    bool NewSpeciesButtonEnabled() const { return IsActive(_newSpeciesButton); }
    void NewSpeciesButtonEnabled(bool enabled) { SetActive(_newSpeciesButton, enabled); }

protected:
    // Finds the buttons and binds each menu button to its menu.
    void OnCreated() override;

private:
    using HUD::Initialise; // the bar's one injected method is Initialize

    void OnMenuEnabledChanged(Menu menu, bool enabled);
    Engine::RectTransform* FindButton(const char* name) const;
    static bool IsActive(const Engine::RectTransform* button);
    static void SetActive(Engine::RectTransform* button, bool active);

    Engine::RectTransform* _craftingMenuButton = nullptr;
    Engine::RectTransform* _shopMenuButton = nullptr;
    Engine::RectTransform* _cashShopMenuButton = nullptr;
    Engine::RectTransform* _taskMenuButton = nullptr;
    Engine::RectTransform* _newSpeciesButton = nullptr;
    Engine::RectTransform* _settingsMenuButton = nullptr;
    Engine::Handle<Quillmere::ARModeButton> _arModeButton;
    std::vector<Engine::Subscription> _buttonClicks;
    RadialMenuManager* _radialMenuManager = nullptr;
    MainMenu* _mainMenu = nullptr;
};

} // namespace Quillmere
