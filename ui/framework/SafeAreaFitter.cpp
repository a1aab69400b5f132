/*
 * Resizes its own rectangle to the safe area at Start and scales listed child menus when
 * RescaleMenu is called. At Start it also registers with a parent UIManager if at least one child
 * is a listed menu. FindParts gathers the rectangle, the children and the manager once, and both
 * jobs rely on it. The two work separately: fitting changes this object's rectangle, rescaling
 * changes the children's scale and anchors.
 */
#include "ui/framework/SafeAreaFitter.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/RectTransformExtensions.h"
#include "ui/framework/UIManager.h"

namespace Quillmere {

// Names are compared exactly, so an object renamed in a scene is no longer rescaled until its
// entry here changes too.
const std::set<std::string, std::less<>> SafeAreaFitter::RESCALE_MENUS = {"SettingsMenu",
                                                                          "ReservationMenu",
                                                                          "MarketingMenu",
                                                                          "DeliveryMenu",
                                                                          "CraftingMenu",
                                                                          "FAQBook",
                                                                          "CraftingInfoMenu",
                                                                          "MarketingItemInformation",
                                                                          "DeliveryItemInformation",
                                                                          "FAQExpanded",
                                                                          "Guestbook",
                                                                          "PhotoAlbum",
                                                                          "ReviewPanel",
                                                                          "BirdPlacementPanel",
                                                                          "VIPInfo",
                                                                          "VIPFeedback",
                                                                          "WelcomePopup",
                                                                          "LevelUpDialogPanel",
                                                                          "TutorialCompletePanel",
                                                                          "CashShop",
                                                                          "TaskMenu",
                                                                          "ItemPanel",
                                                                          "SkipPanel"};

void SafeAreaFitter::Awake() {
    FindParts();
}

// Called from Awake, Start and RescaleMenu, so a rescale may come before either of the others. The
// children are listed on the first call only; one added later is not rescaled.
void SafeAreaFitter::FindParts() {
    if (_partsFound) return;
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    _rectTransform = &Engine::RectTransform::Ensure(self);
    for (std::size_t i = 0; i < self.GetChildCount(); ++i) {
        Engine::SceneObject* child = self.GetChild(i);
        if (dynamic_cast<Engine::RectTransform*>(&child->GetTransform())) _childRects.emplace_back(child);
    }
    _uiManager = self.GetComponentInParent<UIManager>(true);
}

void SafeAreaFitter::Start() {
    FindParts();
    // A handle is tested before its name is read, since a child may be gone by now.
    const bool scalesMenus = std::any_of(_childRects.begin(), _childRects.end(), [](const auto& child) {
        return child && RESCALE_MENUS.contains(child->GetName());
    });
    if (scalesMenus && _uiManager) _uiManager->RegisterScaleableMenu(*this);
    FitToSafeArea();
}

void SafeAreaFitter::FitToSafeArea() {
    const Engine::Rect screen = Engine::Screen::GetPixelRect();
    Engine::Rect area = Engine::Screen::GetSafeArea();
    // Half of both insets together, per axis. On a screen 1000 high with a safe area from 40 to
    // 940, the insets are 40 and 60, so b is 50. IgnoreBottom then takes min(50, 40) = 40 and
    // reaches the edge; IgnoreTop takes min(50, 60) = 50 and leaves 10.
    const float b = (screen.height - area.height) / 2.0f;
    const float c = (screen.width - area.width) / 2.0f;
    // Half the inset of an axis is taken for each of its edges; clamped, so that an inset on one edge
    // only never pushes the content off the other.
    if (IgnoreBottom) {
        const float down = std::min(b, area.y);
        // Height and origin change together, so the top edge stays where it was and the top step
        // below still measures the right inset.
        area.height += down;
        area.y -= down;
    }
    if (IgnoreTop) area.height += std::min(b, screen.height - (area.y + area.height));
    if (IgnoreLeft) {
        const float left = std::min(c, area.x);
        area.width += left;
        area.x -= left;
    }
    if (IgnoreRight) area.width += std::min(c, screen.width - (area.x + area.width));
    // The anchors read for a root canvas below are those this call leaves behind, so it has to
    // come first.
    Tarnwick::Extensions::RectTransformExtensions::Resize(*_rectTransform, area);
    // A root canvas places itself over the screen every frame, resetting its anchors: it keeps the area
    // as its placement instead.
    if (auto* canvas = GetComponent<Engine::Canvas>(); canvas && canvas->IsRootCanvas())
        canvas->SetPlacementArea(_rectTransform->GetAnchorMin(), _rectTransform->GetAnchorMax());
}

bool SafeAreaFitter::IsiPhoneX() {
    if (_isiPhoneX < 0) _isiPhoneX = 0; // no such device behind this screen
    return _isiPhoneX == 1;
}

void SafeAreaFitter::RescaleMenu(bool tutorialActive) {
    FindParts();
    const float screenWidth = static_cast<float>(Engine::Screen::GetWidth());
    const float screenHeight = static_cast<float>(Engine::Screen::GetHeight());
    for (const Engine::Handle<Engine::SceneObject>& handle : _childRects) {
        Engine::SceneObject* object = handle.Get();
        if (!object || !RESCALE_MENUS.contains(object->GetName())) continue;
        auto* child = dynamic_cast<Engine::RectTransform*>(&object->GetTransform());
        if (!child) continue;
        // The welcome popup keeps its central place and full allowance even during a tutorial.
        const bool lowered = tutorialActive && object->GetName() != "WelcomePopup";
        const float marginX = 0.2f;
        // The share of the screen's height left free: 0.3 lets the menu use 70 %, 0.2 lets it use
        // 80 %.
        const float marginY = lowered ? 0.3f : 0.2f;
        const float anchorHeight = lowered ? 0.4f : 0.5f;
        const Engine::Vec2 size = child->GetSizeDelta();
        // A negative height would mirror the menu; a zero one leaves the width to decide.
        if (size.x <= 0.0f || size.y < 0.0f) continue;
        // In screen pixels: a canvas that scales its units scales the menu too.
        const Engine::Vec3 parentScale = _rectTransform->GetLossyScale();
        // A parent scaled to zero would make the division below fail, so such an axis counts as 1.
        const float unitX = parentScale.x > 0.0f ? parentScale.x : 1.0f;
        const float unitY = parentScale.y > 0.0f ? parentScale.y : 1.0f;
        // The smaller of the two ratios wins, so that both sides fit. For a 1000 by 900 menu at
        // unit scale on a 1920 by 1080 screen, the width allows 1.536 and the height 0.96, so 0.96
        // is used; lowered for a tutorial, the height allows 0.84.
        float s = screenWidth * (1.0f - marginX) / (size.x * unitX);
        if (size.y > 0.0f) s = std::min(s, screenHeight * (1.0f - marginY) / (size.y * unitY));
        // The scale is replaced, not multiplied, so repeated calls do not build up. It can also
        // exceed 1 and enlarge a small menu.
        child->SetLocalScale({s, s, child->GetLocalScale().z});
        // Equal minimum and maximum anchors pin the menu to one point instead of stretching it
        // with its parent.
        child->SetAnchors({0.5f, anchorHeight}, {0.5f, anchorHeight});
    }
}

} // namespace Quillmere
