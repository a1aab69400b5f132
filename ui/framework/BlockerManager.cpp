/*
 * Requests are pushed by ShowBlocker and leave through Close, whether by id, by tap or from the
 * top, except on a scene change, which drops the stack without running close actions. Opening a
 * request first puts the earlier canvases back to their own orders and then raises the new top.
 * The running fade and the pending order belong together: the last requester stays raised until
 * the fade-out ends or StopFades cuts it short, and either way RestorePendingOrder lowers it.
 */
#include "ui/framework/BlockerManager.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Quillmere {

void BlockerManager::Awake() {
    FindParts();
    _sceneChanged = Engine::SceneRegistry::Instance().OnActiveSceneChanged.SubscribeScoped(
        [this](Engine::Scene*, Engine::Scene*) { CloseAllBlockersSilent(); });
}

void BlockerManager::FindParts() {
    // The flag is set before the search, so the parts are looked up and the tap subscribed once,
    // even when a part is absent. Public calls come through here too and so work before Awake.
    if (_partsFound) return;
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    _canvas = self.GetComponent<Engine::Canvas>();
    _blockerImage = self.GetComponentInChildren<Engine::Image>(true);
    if (Engine::SceneObject* blocker = self.FindChild(BlockerPath)) {
        if (auto* button = blocker->GetComponent<Engine::Button>())
            _tapped = button->OnClick.SubscribeScoped([this] { OnTapped(); });
    }
}

Engine::Image* BlockerManager::BlockerImage() {
    FindParts();
    return _blockerImage;
}

std::string BlockerManager::ShowBlocker(Engine::Canvas& canvas, bool instantShow, bool instantHide,
                                        std::function<void()> onClose) {
    FindParts();
    const bool first = _blockerStack.empty();
    if (first) StopFades(); // a canvas still raised for the fade-out gets its order back first
    BlockerData data;
    data.FrontCanvas = &canvas;
    data.InstantShow = instantShow;
    data.InstantHide = instantHide;
    data.OnClose = std::move(onClose);
    // A canvas with an open request keeps the order from before that request, not the raised one.
    auto earlier = std::find_if(_blockerStack.begin(), _blockerStack.end(),
                                [&](const BlockerData& open) { return open.FrontCanvas == &canvas; });
    // With the blocker at order 100, a canvas at 5 is raised to 101 by its first request; its
    // second request stores 5 again, not 101.
    data.PreviousCanvasOrder =
        earlier != _blockerStack.end() ? earlier->PreviousCanvasOrder : canvas.GetSortingOrder();
    for (const BlockerData& open : _blockerStack)
        if (open.FrontCanvas) open.FrontCanvas->SetSortingOrder(open.PreviousCanvasOrder);
    // Copied before the push, because the move empties data.
    std::string id = data.Id;
    _blockerStack.push_back(std::move(data));
    if (first && _blockerImage) {
        _blockerImage->SetEnabled(true);
        // The fade starts from the image's present alpha, so a fade-out interrupted at 0.1 climbs
        // from 0.1 without a jump.
        StartFade(ActiveAlpha, instantShow ? 0.0f : ShowHideDuration, nullptr);
    }
    RaiseTop();
    return id;
}

void BlockerManager::RaiseTop() {
    if (_blockerStack.empty() || !_canvas) return;
    if (Engine::Canvas* top = _blockerStack.back().FrontCanvas.Get())
        top->SetSortingOrder(_canvas->GetSortingOrder() + 1);
}

void BlockerManager::CloseBlockerForID(const std::string& id) {
    auto found = std::find_if(_blockerStack.begin(), _blockerStack.end(),
                              [&](const BlockerData& open) { return open.Id == id; });
    if (found != _blockerStack.end()) Close(static_cast<std::size_t>(found - _blockerStack.begin()));
}

void BlockerManager::CloseCurrentBlocker() {
    if (!_blockerStack.empty()) Close(_blockerStack.size() - 1);
}

// The index must be below the stack's size. The entry leaves the stack before its action runs, so
// the action may open or close requests itself.
void BlockerManager::Close(std::size_t index) {
    BlockerData closed = std::move(_blockerStack[index]);
    _blockerStack.erase(_blockerStack.begin() + static_cast<std::ptrdiff_t>(index));
    if (!_blockerStack.empty()) {
        if (closed.FrontCanvas) closed.FrontCanvas->SetSortingOrder(closed.PreviousCanvasOrder);
        RaiseTop();
    } else {
        // Has to come before the new pending order is stored, since StopFades would apply and
        // clear it at once.
        StopFades();
        // The requester stays in front while the image fades out.
        _pendingOrder = PendingOrder{closed.FrontCanvas, closed.PreviousCanvasOrder};
        StartFade(0.0f, closed.InstantHide ? 0.0f : ShowHideDuration, [this] {
            if (_blockerImage) _blockerImage->SetEnabled(false);
            RestorePendingOrder();
        });
    }
    // Runs last, on a settled stack, and does not wait for the fade-out to end.
    if (closed.OnClose) closed.OnClose();
}

void BlockerManager::OnTapped() {
    // A top request without a close action swallows the tap; the requests below it are not tried.
    if (!_blockerStack.empty() && _blockerStack.back().CloseOnTap()) CloseCurrentBlocker();
}

void BlockerManager::CloseAllBlockers() {
    // The stack is checked afresh each round, so a request opened by a close action is closed as
    // well.
    while (!_blockerStack.empty())
        CloseCurrentBlocker();
}

void BlockerManager::CloseAllBlockersSilent() {
    StopFades();
    for (const BlockerData& open : _blockerStack)
        if (open.FrontCanvas) open.FrontCanvas->SetSortingOrder(open.PreviousCanvasOrder);
    _blockerStack.clear();
    if (_blockerImage) _blockerImage->SetEnabled(false);
}

void BlockerManager::EnableBlockerImage(bool enable) {
    FindParts();
    if (enable) {
        SetAlpha(ActiveAlpha);
        return;
    }
    // A fade left running would overwrite the zero alpha on its next frame.
    StopFades();
    SetAlpha(0.0f);
}

void BlockerManager::StartFade(float to, float duration, std::function<void()> onDone) {
    _fade = StartRoutine(Fade(Alpha(), to, duration, std::move(onDone)));
}

void BlockerManager::StopFades() {
    if (_fade) StopRoutine(_fade);
    _fade = {};
    RestorePendingOrder();
}

void BlockerManager::RestorePendingOrder() {
    if (!_pendingOrder) return;
    PendingOrder pending = std::move(*_pendingOrder);
    _pendingOrder.reset();
    if (pending.canvas) pending.canvas->SetSortingOrder(pending.order);
}

float BlockerManager::Alpha() const {
    return _blockerImage ? _blockerImage->GetColour().a : 0.0f;
}

void BlockerManager::SetAlpha(float alpha) {
    if (_blockerImage) _blockerImage->SetAlpha(alpha);
}

Engine::Routine BlockerManager::Fade(float from, float to, float duration, std::function<void()> onDone) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // From 0 to 0.25 over 0.25 seconds, the alpha at 0.1 seconds is 0.1.
        SetAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    // The last frame usually oversteps the duration, so the exact target is written here; a
    // duration of 0 comes straight to this line.
    SetAlpha(to);
    if (onDone) onDone();
}

} // namespace Quillmere
