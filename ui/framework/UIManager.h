#pragma once
// The main scene's coordinator of the interface, on the root object of the main interface (popups find
// it among their ancestors): it hides the HUD after 10 s without camera movement and no menu open, shows
// it when the camera moves or a menu opens, hides the flagged strips while a radial menu or the photo
// camera is open, and holds the world-tap permission and the open-panel flag.

#include <vector>

#include "core/services/AudioTypes.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "ui/framework/Menu.h"
#include "ui/framework/SetBlockerFlag.h"

namespace Engine {
class Canvas;
}

namespace Quillmere {

class AudioManager;
class HUD;
class MainMenu;
class NonARCameraManager;
class PopUpManager;
class RadialMenuManager;
class SafeAreaFitter;

class UIManager : public Engine::Component {
public:
    static constexpr float IdleSeconds = 10.0f;

    Engine::Event<bool> OnHUDHidden; // true when hidden for the photo camera
    Engine::Event<> OnHUDShown;

    // Injected.
    void Initialise(AudioManager& audioManager, MainMenu& mainMenu, RadialMenuManager& radialMenuManager,
                    NonARCameraManager& nonARCameraManager, PopUpManager& popUpManager);

    // Each strip registers itself when created.
    void RegisterHUDElement(HUD& element);
    const std::vector<Engine::Handle<HUD>>& HUDElements() const { return _hudElements; }

    // With show, every active strip shows except, while a radial menu is open, those that hide for it;
    // then OnHUDShown. Without, every active strip hides; then OnHUDHidden(false).
    void ShowHUD(bool show, bool instant);
    // These reach inactive strips too.
    void HideHUDForIdle(bool instant);
    void HideHUDForRadialMenu(bool instant);
    void HideHUDForPhotoCamera(bool instant);
    // The state the idle check last applied.
    bool IsHUDActive() const { return _previousState; }
    bool CheckIfAnyMenuOrPanelIsUp() const;

    // Only the last flag is applied: whether taps on the world are allowed in the non-AR mode.
    void SetInputBlockers(SetBlockerFlag activateUIBlocker, SetBlockerFlag showUI,
                          SetBlockerFlag allowNonARRotation, SetBlockerFlag allowNonARTaps);
    bool AreNonARTapsAllowed() const { return _allowNonARTaps; }
    bool IsNonARRotationAllowed() const { return true; }
    // The interface's touch blocker is never switched off.
    static bool IsGlobalUITouchBlockerActive() { return true; }

    // One flag, not a count: set by menus and sliding popups while they are up.
    bool AnyPanelShowing() const { return _anyPanelShowing; }
    void AnyPanelShowing(bool showing) { _anyPanelShowing = showing; }

    // Fitters with menus to rescale register once; a refresh rescales them in registration order for
    // whether a tutorial is active.
    void RegisterScaleableMenu(SafeAreaFitter& fitter);
    void RefreshScaleAllMenus(bool tutorialActive);

    // The canvas of the object tagged "MainCanvas", found on first use.
    Engine::Canvas* MainCanvas();

protected:
    void Start() override;
    void Update() override;

private:
    void IdleCheck(bool show);
    void OnMenuChanged(Menu menu);

    std::vector<Engine::Handle<HUD>> _hudElements; // in registration order; destroyed ones test false
    std::vector<Engine::Handle<SafeAreaFitter>> _resizableMenus;
    bool _allowNonARTaps = true;
    bool _anyPanelShowing = false;
    bool _previousState = false;
    AudioParametersPtr parameters; // of the HUD sound: silent right after a scene load
    Engine::Handle<Engine::Canvas> _mainCanvas;
    AudioManager* _audioManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    NonARCameraManager* _nonARCameraManager = nullptr;
    PopUpManager* _popUpManager = nullptr;
};

} // namespace Quillmere
