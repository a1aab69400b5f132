/*
 * Lays five images around and over one open rectangle and fades them in or out. BlockAllButRect
 * computes the layout and starts the fade in; ResetBlocker undoes it, at once or through a fade
 * out. Both fades start from the current opacity, so one can take over from the other without a
 * jump. The images are looked up once, and a missing one is skipped in later steps.
 */
#include "tutorial/TutorialBlocker.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;

void TutorialBlocker::Start() {
    FindImages();
    ResetBlocker(true);
}

void TutorialBlocker::FindImages() {
    if (_found) return;
    // Set before the search, so a missing image is reported once and not looked for again on later
    // calls.
    _found = true;
    for (std::size_t i = 0; i < ImageNames.size(); ++i) {
        Engine::Transform* child =
            SceneObjectExtension::SearchForNamedChild(GetTransform(), ImageNames[i], true);
        _images[i] = child ? child->GetSceneObject().GetComponent<Engine::Image>() : nullptr;
        _rects[i] = child ? &Engine::RectTransform::Ensure(child->GetSceneObject()) : nullptr;
        if (!_images[i])
            Engine::Log::Error(std::string("The tutorial blocker has no image ") + ImageNames[i]);
    }
    // The middle image lies over the open area, so catching touches there would block the very
    // control that must be tapped.
    if (_images[Mid]) _images[Mid]->SetRaycastTarget(false);
}

void TutorialBlocker::ActivateBlockerForRect(Engine::Rect nonBlockedRect, float delay) {
    StartRoutine(BlockAllButRectWithDelay(nonBlockedRect, delay));
}

Engine::Routine TutorialBlocker::BlockAllButRectWithDelay(Engine::Rect nonBlockedRect, float delay) {
    co_await Engine::WaitForSeconds{delay};
    BlockAllButRect(nonBlockedRect);
}

void TutorialBlocker::BlockAllButRect(Engine::Rect nonBlockedRect) {
    FindImages();
    // The layout below is in local units with the origin at the centre of the overlay.
    const Engine::Vec3 centre =
        GetTransform().InverseTransformPoint({nonBlockedRect.x, nonBlockedRect.y, 0.0f});
    const float d = centre.x, f = centre.y;
    const float w = nonBlockedRect.width, h = nonBlockedRect.height;
    const Engine::Vec2 area = Engine::RectTransform::Ensure(GetSceneObject()).GetSize();
    const float W = area.x, H = area.y;
    // The four values are the gaps between the open rectangle and the overlay's edges. For an
    // overlay of 1000 by 600 and a 200 by 100 opening centred at (100, 50): g is 500, e is 300, t
    // is 200 and b is 300, so 500 + 200 + 300 fills the width and 200 + 100 + 300 the height.
    const float g = std::abs(d - w / 2 + W / 2);
    const float e = std::abs(d + w / 2 - W / 2);
    const float t = std::abs(f + h / 2 - H / 2);
    const float b = std::abs(f - h / 2 + H / 2);
    struct Layout {
        Engine::Vec2 size, position;
    };
    // The entries follow the order of Part, since the index selects the image. The side strips
    // take the full height and the top and bottom ones only the opening's width, so the
    // translucent strips do not overlap and darken the corners twice.
    const std::array<Layout, 5> layout = {{
        {{g, H}, {-W / 2 + g / 2, 0.0f}},
        {{w, t}, {d, H / 2 - t / 2}},
        {{e, H}, {W / 2 - e / 2, 0.0f}},
        {{w, b}, {d, -H / 2 + b / 2}},
        {{w, h}, {d, f}},
    }};
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (!_rects[i]) continue;
        _rects[i]->SetSizeDelta(layout[i].size);
        _rects[i]->SetAnchoredPosition(layout[i].position);
    }
    // A fade out left running would clear the new sizes when it ends.
    if (_fadeOut) StopRoutine(_fadeOut);
    _fadeOut = {};
    if (_fadeIn) StopRoutine(_fadeIn);
    _fadeIn = StartRoutine(FadeIn());
}

void TutorialBlocker::ResetBlocker(bool instant) {
    FindImages();
    if (!instant) {
        if (_fadeIn) StopRoutine(_fadeIn);
        _fadeIn = {};
        if (_fadeOut) StopRoutine(_fadeOut);
        _fadeOut = StartRoutine(FadeOut());
        return;
    }
    SetAlpha(0.0f);
    ClearSizes();
    SetSidesCatchTouches(false);
}

Engine::Routine TutorialBlocker::FadeIn() {
    // The open area stays tappable: the middle image never catches touches.
    SetSidesCatchTouches(true);
    const float start = CurrentAlpha();
    for (float elapsed = 0.0f;; elapsed += Engine::Time::deltaTime()) {
        const float p = elapsed / FADE_TIME;
        if (p >= 1.0f) break;
        // The sine rises fast and then settles: from 0, half the time gives about 0.42 of the
        // final 0.6.
        SetAlpha(start + (FADE_ALPHA - start) * std::sin(p * std::numbers::pi_v<float> / 2));
        co_await Engine::NextFrame{};
    }
    SetAlpha(FADE_ALPHA);
    _fadeIn = {};
}

// The sides keep catching touches until the fade is over; sizes and touches are cleared together
// at the end.
Engine::Routine TutorialBlocker::FadeOut() {
    const float start = CurrentAlpha();
    for (float elapsed = 0.0f;; elapsed += Engine::Time::deltaTime()) {
        const float p = elapsed / FADE_TIME;
        if (p >= 1.0f) break;
        SetAlpha(start * std::cos(p * std::numbers::pi_v<float> / 2));
        co_await Engine::NextFrame{};
    }
    SetAlpha(0.0f);
    ClearSizes();
    SetSidesCatchTouches(false);
    _fadeOut = {};
}

// The left image can speak for the others because SetAlpha gives them the same opacity. Without it
// a fade starts from 0.
float TutorialBlocker::CurrentAlpha() const {
    return _images[Left] ? _images[Left]->GetColour().a : 0.0f;
}

void TutorialBlocker::SetAlpha(float alpha) {
    for (Engine::Image* image : _images) {
        if (!image) continue;
        Engine::Colour colour = image->GetColour();
        colour.a = alpha;
        image->SetColour(colour);
    }
}

void TutorialBlocker::SetSidesCatchTouches(bool catchTouches) {
    for (Part side : {Left, Top, Right, Bot})
        if (_images[side]) _images[side]->SetRaycastTarget(catchTouches);
}

void TutorialBlocker::ClearSizes() {
    for (Engine::RectTransform* rect : _rects)
        if (rect) rect->SetSizeDelta({0.0f, 0.0f});
}

} // namespace Quillmere
