/*
 * Runs a popup through show and hide, with subclasses supplying only the motion. Show opens the
 * blocker, and then a sequence routine awaits DoShow and raises OnShown; Hide closes the blocker,
 * runs the queue's continuation and starts the matching sequence, which deactivates the object at
 * its end. _showing flips at the start of each, so repeated calls return early, and _transitioning
 * holds the one sequence that may be running.
 */
#include "ui/framework/TransitionPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"

namespace Quillmere {

void TransitionPanel::EnsureCreated() {
    if (_created) return;
    // Set before the virtual step, so a call back into EnsureCreated from a subclass's OnCreated
    // returns.
    _created = true;
    OnCreated();
}

void TransitionPanel::OnCreated() {
    if (Engine::SceneObject* panel = GetSceneObject().FindChild(PanelPath))
        _panelTransform = dynamic_cast<Engine::RectTransform*>(&panel->GetTransform());
    if (!_panelTransform)
        Engine::Log::Error(GetSceneObject().GetName() + " has no \"" + PanelPath +
                           "\" with a rect transform");
}

Engine::Canvas* TransitionPanel::GetCanvas() {
    // Only a canvas that was found is kept; after a miss the next call searches again.
    if (!_canvas) _canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>(true);
    return _canvas;
}

void TransitionPanel::Show(bool blockerCanClose) {
    if (_showing) return;
    EnsureCreated();
    GetSceneObject().SetActive(true);
    if (showBlocker) {
        std::function<void()> onClose;
        if (blockerCanClose) {
            // The blocker may outlive the panel, so the callback holds a handle and tests it.
            onClose = [panel = Engine::Handle<TransitionPanel>(this)] {
                if (panel) panel->Hide();
            };
        }
        if (Engine::Canvas* canvas = GetCanvas())
            _blockerID = _blockerManager->ShowBlocker(*canvas, false, false, std::move(onClose));
        else
            Engine::Log::Warning(GetSceneObject().GetName() +
                                 " has no canvas to put in front of its blocker");
    }
    _showing = true;
    _onShowing.Raise();
    // A popup shown again during its hide must stop that sequence, or its end would deactivate the
    // object while it is showing.
    StopTransition();
    _transitioning = StartRoutine(DoShowWithEvent());
}

void TransitionPanel::Hide() {
    if (!_showing) return;
    Engine::Log::Info("Hide transition panel");
    _showing = false;
    // Closing the blocker may call this Hide again; it returns at once.
    if (!_blockerID.empty() && showBlocker) _blockerManager->CloseBlockerForID(_blockerID);
    // Cleared before it runs: a later direct show must not hand the queue's turn on again.
    if (std::function<void()> close = std::exchange(_onCloseAction, nullptr)) close();
    _onHiding.Raise();
    StopTransition();
    // When a parent is inactive no sequence starts, so this Hide neither deactivates the object
    // nor raises OnHidden.
    if (GetSceneObject().IsActiveInHierarchy()) {
        _transitioning = StartRoutine(DoHideWithEvent());
        if (_audioManager) _audioManager->PlayAudioClipOneShot("UI/Close_Menu", AudioGlobalClipTypes::SFX);
    }
}

void TransitionPanel::AddPopUp() {
    // Configured again at each request, before the queue receives the shared data.
    ConfigurePopUpData();
    _popUpManager->AddPopUp(_popUpData);
}

void TransitionPanel::OnCloseAction() {
    if (_onCloseAction) _onCloseAction();
}

void TransitionPanel::StopTransition() {
    if (_transitioning) StopRoutine(_transitioning);
    _transitioning = {};
}

Engine::Routine TransitionPanel::DoShowWithEvent() {
    co_await StartRoutine(DoShow(TransitionTime));
    _onShown.Raise();
}

Engine::Routine TransitionPanel::DoHideWithEvent() {
    co_await StartRoutine(DoHide(TransitionTime));
    GetSceneObject().SetActive(false);
    _onHidden.Raise();
}

} // namespace Quillmere
