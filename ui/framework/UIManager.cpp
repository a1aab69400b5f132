/*
 * Shows and hides the registered HUD strips in answer to an idle test polled from Update, menu
 * changes, and radial menus opening or closing. Strips and fitters sit in lists of handles that
 * nothing here shrinks, so a pass tests each handle before using it. ShowHUD and the idle and
 * photo-camera hides finish by raising an event; the radial-menu hide raises none. Update does
 * nothing until Initialise has stored the services, but strips can register before that.
 */
#include "ui/framework/UIManager.h"

#include <memory>

#include "core/services/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/SafeAreaFitter.h"
#include "ui/hud/HUD.h"

namespace Quillmere {

void UIManager::Initialise(AudioManager& audioManager, MainMenu& mainMenu,
                           RadialMenuManager& radialMenuManager, NonARCameraManager& nonARCameraManager,
                           PopUpManager& popUpManager) {
    _audioManager = &audioManager;
    _mainMenu = &mainMenu;
    _radialMenuManager = &radialMenuManager;
    _nonARCameraManager = &nonARCameraManager;
    _popUpManager = &popUpManager;
    const Engine::Handle<UIManager> self(this);
    mainMenu.OnMenuChanged().Subscribe(self, [this](Menu menu) { OnMenuChanged(menu); });
    // Opening hides just the strips flagged for it, while closing goes through ShowHUD and so also
    // raises OnHUDShown.
    radialMenuManager.OnOpened.Subscribe(self, [this](RadialMenu&) { HideHUDForRadialMenu(false); });
    radialMenuManager.OnClosed.Subscribe(self, [this](RadialMenu&) { ShowHUD(true, false); });
}

void UIManager::Start() {
    Engine::Log::Info("force blurry camera OFF");
    // Built once and shared by each HUD sound that IdleCheck plays.
    parameters = std::make_shared<AudioParameters>(AudioParameters{{"notonstart", 1.0f}});
}

void UIManager::Update() {
    if (!_nonARCameraManager) return; // not injected yet
    // With no menu active, 4 s since the last movement gives true and exactly 10 s gives false,
    // because the comparison is strict.
    IdleCheck(_nonARCameraManager->timeSinceCameraMoved < IdleSeconds || _mainMenu->ActiveMenu());
}

void UIManager::IdleCheck(bool show) {
    // Called every frame, so only a change of state gets past this line. The menu and radial
    // handlers call ShowHUD without touching _previousState.
    if (show == _previousState) return;
    // The sound marks both showing and hiding, unless a menu, panel or popup is up.
    if (!CheckIfAnyMenuOrPanelIsUp())
        _audioManager->PlayAudioClipOneShot("UI/HUD_Activate", AudioGlobalClipTypes::SFX, parameters);
    ShowHUD(show, false);
    _previousState = show;
}

void UIManager::OnMenuChanged(Menu menu) {
    if (menu == Menu::Camera)
        HideHUDForPhotoCamera(true);
    else
        ShowHUD(true, false);
}

void UIManager::RegisterHUDElement(HUD& element) {
    // Duplicates are not filtered: a strip registered twice is visited twice in each pass.
    _hudElements.emplace_back(&element);
}

void UIManager::RegisterScaleableMenu(SafeAreaFitter& fitter) {
    _resizableMenus.emplace_back(&fitter);
}

void UIManager::RefreshScaleAllMenus(bool tutorialActive) {
    for (const Engine::Handle<SafeAreaFitter>& fitter : _resizableMenus) {
        if (fitter) fitter->RescaleMenu(tutorialActive);
    }
}

void UIManager::ShowHUD(bool show, bool instant) {
    const bool radialMenuOpen = _radialMenuManager && _radialMenuManager->CurrentMenu();
    for (const Engine::Handle<HUD>& element : _hudElements) {
        // Inactive strips are skipped whether showing or hiding. A flagged strip met while a
        // radial menu is open is neither shown nor hidden, so it keeps its state.
        if (!element || !element->IsActiveAndEnabled()) continue;
        if (!show)
            element->Hide(instant);
        else if (!(radialMenuOpen && element->ShouldHideOnRadialMenuOpen))
            element->Show(instant);
    }
    if (show)
        OnHUDShown.Raise();
    else
        OnHUDHidden.Raise(false);
}

void UIManager::HideHUDForIdle(bool instant) {
    for (const Engine::Handle<HUD>& element : _hudElements) {
        if (element && element->ShouldHideOnIdle) element->Hide(instant);
    }
    OnHUDHidden.Raise(false);
}

void UIManager::HideHUDForRadialMenu(bool instant) {
    for (const Engine::Handle<HUD>& element : _hudElements) {
        if (element && element->ShouldHideOnRadialMenuOpen) element->Hide(instant);
    }
}

void UIManager::HideHUDForPhotoCamera(bool instant) {
    for (const Engine::Handle<HUD>& element : _hudElements) {
        if (element && element->ShouldHideOnCameraOpen) element->Hide(instant);
    }
    OnHUDHidden.Raise(true);
}

bool UIManager::CheckIfAnyMenuOrPanelIsUp() const {
    // The null tests let this be asked before Initialise, when the panel flag alone decides.
    return _anyPanelShowing || (_mainMenu && _mainMenu->ActiveMenu()) ||
           (_popUpManager && _popUpManager->IsAnyPopUpActive());
}

void UIManager::SetInputBlockers(SetBlockerFlag, SetBlockerFlag, SetBlockerFlag,
                                 SetBlockerFlag allowNonARTaps) {
    // Undefined leaves the permission as it was; True grants it and any other value withdraws it.
    if (allowNonARTaps != SetBlockerFlag::Undefined) _allowNonARTaps = allowNonARTaps == SetBlockerFlag::True;
}

Engine::Canvas* UIManager::MainCanvas() {
    // The search runs again on each call until a tagged canvas is found, and once more if the
    // cached one has been destroyed.
    if (!_mainCanvas) {
        for (Engine::Canvas* canvas :
             Engine::SceneRegistry::Instance().FindComponentsInAllScenes<Engine::Canvas>(true)) {
            if (canvas->GetSceneObject().CompareTag("MainCanvas")) {
                _mainCanvas = canvas;
                break;
            }
        }
    }
    return _mainCanvas.Get();
}

} // namespace Quillmere
