#pragma once
// Fits its canvas's rectangle to the screen's safe area (the part free of notches and rounded
// corners), optionally reaching over the insets of chosen edges, and shrinks the full-screen menus and
// panels among its children so that they fit the screen: smaller and lower while a tutorial runs.

#include <set>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Rect.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class UIManager;

class SafeAreaFitter : public Engine::Component {
public:
    // The menus and panels it rescales, by exact object name.
    static const std::set<std::string, std::less<>> RESCALE_MENUS;

    // Set in the editor: reach over that edge's inset (half the screen's inset on that axis, never
    // past the screen's edge).
    bool IgnoreBottom = false;
    bool IgnoreTop = false;
    bool IgnoreLeft = false;
    bool IgnoreRight = false;

    // Each listed child with a positive width offset is scaled uniformly to fill at most 80 % of the
    // screen's width and 70 % of its height, anchored at 40 % of the height, while a tutorial runs
    // ("WelcomePopup" excepted); otherwise at most 80 % of either, centred.
    void RescaleMenu(bool tutorialActive);

    // The screen's safe area, in pixels.
    static Engine::Rect ScreenSafeArea() { return Engine::Screen::GetSafeArea(); }
    // Whether the device is one with a notch; resolved once, and never so here.
    bool IsiPhoneX();

protected:
    void Awake() override;
    void Start() override;

private:
    void FindParts();
    void FitToSafeArea();

    bool _partsFound = false;
    Engine::RectTransform* _rectTransform = nullptr;              // its own: lives as long as this component
    std::vector<Engine::Handle<Engine::SceneObject>> _childRects; // direct children with a rectangle
    Engine::Handle<UIManager> _uiManager;
    int _isiPhoneX = -1; // -1 not yet determined, 0 no, 1 yes
};

} // namespace Quillmere
