#pragma once
// The dial of one radial menu: a ring of eight button slots around the tapped object, turned by
// horizontal drags and snapping to a slot, with the button at the top selected and named in a label, a
// mask, an exit button and a mask button. With more than eight buttons the ring scrolls through them
// without end. Lower menus of the stack shrink towards the centre while the top one is in use.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/TextInfo.h"
#include "engine/base/Vec3.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenuButtonData.h"

namespace Engine {
class Button;
class Image;
class Mask;
class Text;
struct PointerEventData;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class AudioManager;
class BackButtonManager;
class DraggableArea;
class LocalisationManager;
class MainMenu;
class PlayerManager;
class RadialMenuManager;
class UIManager;

class RadialMenu : public Engine::Component {
public:
    static constexpr float ANGLE_OFFSET = 45.0f; // degrees between slots
    static constexpr int MAX_NUM_BUTTONS = 8;
    static constexpr float RADIUS = 174.0f;       // canvas units from the centre to a slot
    static constexpr float MAX_VELOCITY = 720.0f; // degrees per second
    static constexpr float DeadZone = 1.0f;       // these three are read by nothing
    static constexpr float INNER_DEAD_ZONE = 108.0f;
    static constexpr float OUTER_DEAD_ZONE = 248.0f;
    static constexpr const char* BackButtonTag = "CloseAction";
    static constexpr int BackButtonPriority = 2;

    static constexpr const char* MaskButtonPath = "SafeAreaFitter/MaskButton";
    static constexpr const char* MaskPath = "SafeAreaFitter/Mask";
    static constexpr const char* ButtonsPath = "SafeAreaFitter/Mask/Buttons";
    static constexpr const char* OffScreenCacheParentPath = "SafeAreaFitter/OffScreenCacheParent";
    static constexpr const char* DialBackgroundPath = "SafeAreaFitter/Mask/DialBackground";
    static constexpr const char* ExitButtonPath = "SafeAreaFitter/Mask/ExitButton";
    static constexpr const char* ExitButtonImagePath = "SafeAreaFitter/Mask/ExitButton/Image";
    static constexpr const char* LabelName = "Label"; // found by a deep search, with its child "Text"

    // From the template "UI/RadialMenu"; each new object is named "RadialMenu".
    class Factory : public Engine::PlaceholderFactory<RadialMenu> {
    public:
        RadialMenu* CreateRadialMenu(const std::string& id, std::vector<RadialMenuButtonData> buttons);
    };

    // Template settings: what the exit and mask buttons call ("CancelButton" or "CloseAll"), and the
    // ring's angular drag per second.
    std::string ExitButtonAction = "CancelButton";
    std::string MaskButtonAction = "CancelButton";
    float AngularDrag = 2.0f;

    std::string ID;
    Engine::Handle<Engine::SceneObject> Target;
    // Laid out as the top menu (nothing listens); closed.
    Engine::Event<RadialMenu&> OnOpened;
    Engine::Event<RadialMenu&> OnClosed;

    // Injected.
    void Initialise(RadialButton::Factory& radialButtonFactory, RadialMenuManager& radialMenuManager,
                    AssetManager& assetManager, UIManager& uiManager, PlayerManager& playerManager,
                    BackButtonManager& backButtonManager, LocalisationManager& localisationManager,
                    AudioManager& audioManager, MainMenu& mainMenu);

    // Building.
    virtual bool IsInfiniteMenu() const { return true; }
    virtual void OnCreated();
    virtual void CalculateStartingPositions();
    void CreateInfiniteRadialMenu(std::vector<RadialMenuButtonData> buttons);
    // Run every frame with the menu, on top or not, while the menu's object is active.
    void SetUpdate(std::function<void(RadialMenu&)> action) { _update = std::move(action); }

    // Layout by nesting level: 1 is the top menu at full size; level L draws at 1/L.
    void AnimateNestedMenu(int level, bool useLowerPositions);
    void AnimateNestedInfiniteMenu(int level) { AnimateNestedMenu(level, true); }
    // The menu's input and the shared back-key entry on or off.
    void EnableMaskButton(bool enable);

    // Closing: blockers, tap handlers, OnClosed, then the object goes at the frame's end; the menu is
    // inert meanwhile.
    virtual void CloseMenu();
    bool IsClosed() const { return _closed; }
    void CloseAll();
    void CancelButton();
    bool CloseMenuAction();

    // Buttons.
    RadialButton* GetButtonByName(const std::string& name) const;
    bool IsButtonOnMenu(const std::string& name) const { return GetButtonByName(name) != nullptr; }
    std::vector<RadialButton*> GetActiveRadialButtons() const;
    // Every cached button: the real ones in record order, then placeholders.
    std::vector<RadialButton*> Buttons() const;
    // The button in the slot at the top, and the slot's index.
    RadialButton* CurrentButton() const;
    int CurrentSlot() const { return _currentButtonIndex; }
    Engine::Transform* CloseButtonTransform() const;
    Engine::Text* LabelText() const { return _labelText; }
    Engine::SceneObject* Label() const { return _label.Get(); }
    Engine::SceneObject* ButtonsObject() const { return _buttons.Get(); }
    void ChangeZoomButton(bool zoomIn, std::function<void()> action);
    bool ShouldRadialButtonBeTinted(const std::string& id) const;

    // Drags, from the drag area and from the buttons.
    void HandleOnBeginDragging(Engine::PointerEventData& data);
    void HandleOnDragging(Engine::PointerEventData& data);
    void HandleOnEndDragging(Engine::PointerEventData& data);
    float AngularVelocity() const { return _angularVelocity; } // degrees per second

    // Unused by the game.
    void SetCustomRotation(float degrees);
    float GetCurrentRotation() const;
    static float NormaliseAngle(float angle);
    void HideUnusedButtons() {}

protected:
    void Awake() override { EnsureCreated(); }
    void Update() override { OnFrame(); }
    virtual void OnFrame();

private:
    friend class RadialButton; // ends a drag that began on a button

    void EnsureCreated();
    void SetButtons();
    void FillButton(RadialButton& button, const RadialMenuButtonData& record);
    void RefreshPlant(RadialButton& button, const RadialMenuButtonData& record);
    RadialButton* ButtonInSlot(int slot) const;
    static int Wrap(int index, int count);
    void RunControl(const std::string& action);
    void RequestTapsAllowed(bool allowRotation);

    std::vector<RadialMenuButtonData> _radialMenuData;
    std::vector<Engine::Handle<RadialButton>> _radialButtonCache;
    std::vector<Engine::Handle<Engine::SceneObject>> _radialButtonTransforms;
    std::vector<Engine::Vec3> _startingPositions, _startingAngles;
    int _currentButtonIndex = 0, _previousButtonIndex = 0;
    int _currentListIndex = 0;
    bool _touchStarted = false;
    Engine::Vec3 _previousPosition;
    bool _isRotatingClockwise = false;
    bool _allowClockwiseRotation = false, _allowAntiClockwiseRotation = false;
    bool _canRotate = true;
    bool _activeMenu = true;
    bool _closed = false;
    float _angularVelocity = 0.0f; // the ring's own integrator, degrees per second
    std::function<void(RadialMenu&)> _update;

    RadialButton::Factory* _radialButtonFactory = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    AssetManager* _assetManager = nullptr;
    UIManager* _uiManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    AudioManager* _audioManager = nullptr;
    MainMenu* _mainMenu = nullptr;

    Engine::Button* _maskButton = nullptr;
    Engine::Mask* _mask = nullptr;
    Engine::Image* _maskImage = nullptr;
    Engine::Handle<Engine::SceneObject> _buttons, _offScreenCacheParent, _dialBackground, _exitButton, _label;
    Engine::Text* _labelText = nullptr;
    Engine::Handle<DraggableArea> _dragArea;
    std::vector<Engine::Subscription> _subscriptions;
    bool _created = false;

    static const Engine::TextInfo s_textInfo; // "en-US"
};

} // namespace Quillmere
