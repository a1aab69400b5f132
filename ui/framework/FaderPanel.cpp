/*
 * Fades the screen with a black full-screen overlay built in code. Static handles name the current
 * overlay, and starting a fade first removes the one before it. The fade routine runs on the
 * overlay's own component. FadePanel leaves its overlay standing when it is done, until Cleanup or
 * the next fade, while FadePanelOutIn removes its own at the end.
 */
#include "ui/framework/FaderPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

Engine::Handle<Engine::SceneObject> FaderPanel::_transCanvas;
Engine::Handle<Engine::SceneObject> FaderPanel::_transPanel;
Engine::Handle<Engine::Image> FaderPanel::_transRenderer;

FaderPanel& FaderPanel::MakeOverlay(int dir) {
    Engine::SceneObject* canvasObject = Engine::SceneObject::Create("TransitionCanvas");
    Engine::RectTransform::Ensure(*canvasObject);
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(std::numeric_limits<short>::max()); // over everything
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1.0f, 1.0f});
    canvasObject->AddComponent<Engine::GraphicRaycaster>(); // the overlay catches taps
    Engine::SceneObject::DontDestroyOnLoad(canvasObject);

    Engine::SceneObject* panelObject = Engine::SceneObject::Create("transitionPanel", canvasObject);
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(*panelObject);
    // Anchors at opposite corners with a zero size delta stretch the panel over the whole canvas.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto* image = panelObject->AddComponent<Engine::Image>();
    image->SetColour(Engine::Colour::Black());
    // Direction 1 starts clear and goes to black, -1 starts black and goes to clear. Setting it
    // here gives the right picture during a delay as well.
    image->SetRendererAlpha(dir == 1 ? 0.0f : 1.0f);
    auto* fader = panelObject->AddComponent<FaderPanel>();
    _transCanvas = canvasObject;
    _transPanel = panelObject;
    _transRenderer = image;
    return *fader;
}

void FaderPanel::FadePanel(int dir, Action onDone, float time, float delay) {
    if (_transCanvas) Cleanup();
    FaderPanel& fader = MakeOverlay(dir);
    fader.StartRoutine(fader.Fade(dir, std::move(onDone), time, delay));
}

void FaderPanel::FadePanelOutIn(Action onMid, float time) {
    if (_transCanvas) Cleanup();
    FaderPanel& fader = MakeOverlay(1);
    fader.StartRoutine(fader.FadeOutIn(std::move(onMid), time));
}

void FaderPanel::Cleanup() {
    if (Engine::SceneObject* canvas = _transCanvas.Get()) Engine::SceneObject::Destroy(canvas);
    // The handles are emptied at once, without waiting for the destruction, so a new overlay can
    // take them over in the same call.
    _transCanvas.Reset();
    _transPanel.Reset();
    _transRenderer.Reset();
}

bool FaderPanel::IsTransitionPanelOff() {
    // No overlay counts as off. Otherwise the alpha must be practically zero, which the clamp in
    // SetAlpha gives at the end of a fade to clear.
    if (!_transPanel || !_transCanvas) return true;
    return _transRenderer && std::fabs(_transRenderer->GetRendererAlpha()) < 1e-6f;
}

void FaderPanel::OnDestroy() {
    // An overlay that was already replaced may be destroyed after its successor is set up; the
    // check keeps it from tearing that one down.
    if (IsCurrent()) Cleanup();
}

bool FaderPanel::IsCurrent() const {
    return _transPanel.Get() == &GetSceneObject();
}

void FaderPanel::SetAlpha(float alpha) {
    // The last step of a fade overshoots: 0.52 seconds of 0.5 gives 1.04, which is stored as 1.
    if (_transRenderer) _transRenderer->SetRendererAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

Engine::Routine FaderPanel::Fade(int dir, Action onDone, float time, float delay) {
    if (delay > 0.0f) co_await Engine::WaitForSeconds{delay};
    // Jumps to the end state, which also keeps the division by time below from meeting zero.
    if (time <= 0.0f) {
        SetAlpha(dir == -1 ? 0.0f : 1.0f);
        if (onDone) onDone();
        co_return;
    }
    float elapsed = 0.0f;
    for (;;) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        SetAlpha(dir == -1 ? 1.0f - elapsed / time : elapsed / time);
        if (elapsed >= time) break;
    }
    if (onDone) onDone();
}

Engine::Routine FaderPanel::FadeOutIn(Action onMid, float time) {
    if (time <= 0.0f) {
        if (onMid) onMid();
        // The callback may have started another fade, whose overlay must stay.
        if (IsCurrent()) Cleanup();
        co_return;
    }
    const float half = time / 2.0f;
    float elapsed = 0.0f;
    bool midDone = false;
    for (;;) {
        co_await Engine::NextFrame{};
        // During the wait another fade may have taken the shared handles; writing on would change
        // the alpha of its overlay.
        if (!IsCurrent() || !_transRenderer) co_return;
        elapsed += Engine::Time::deltaTime();
        // With a time of 1 second, 0.25 gives 0.5 on the way to black and 0.75 gives 0.5 on the
        // way back.
        SetAlpha(elapsed <= half ? elapsed / half : 1.0f - (elapsed - half) / half);
        // Fires on the first frame at or past the middle, so even one long frame that skips to the
        // end runs the callback once before the cleanup.
        if (!midDone && elapsed >= half) {
            midDone = true;
            if (onMid) onMid();
            if (!IsCurrent()) co_return; // the callback replaced the overlay
        }
        if (elapsed >= time) break;
    }
    Cleanup();
}

} // namespace Quillmere
