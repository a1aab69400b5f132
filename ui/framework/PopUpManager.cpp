/*
 * Shows queued popups in turn. AddPopUp only stores an entry; the routine begun in Start polls the
 * queue and calls ShowPopUp when the head is not showing. The entry stays queued while its popup
 * is up, and leaves when the popup calls its continuation, which goes through DequeuePopUp to the
 * next one. Places are unique numbers, so a continuation removes its own entry even if the order
 * has changed since.
 */
#include "ui/framework/PopUpManager.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/IPopUp.h"

namespace Quillmere {

void PopUpManager::Initialise(GenericPopup::Factory& genericPopupFactory) {
    _genericPopupFactory = &genericPopupFactory;
}

void PopUpManager::Start() {
    StartRoutine(Check());
}

Engine::Routine PopUpManager::Check() {
    for (;;) {
        co_await Engine::WaitForSeconds{0.1f};
        if (_popUpQueue.Count() > 0 && !HeadIsShowing()) ShowPopUp();
    }
}

void PopUpManager::AddPopUp(std::shared_ptr<PopUpPriorityData> entry) {
    _popUpQueue.Enqueue({std::move(entry), _nextPlace++});
}

bool PopUpManager::HeadIsShowing() const {
    IPopUp* popUp = _popUpQueue.Peek().data->GetPopUp();
    return popUp && popUp->IsActive();
}

bool PopUpManager::IsAnyPopUpActive() const {
    return _popUpQueue.Count() > 0 && HeadIsShowing();
}

void PopUpManager::ShowPopUp() {
    while (_popUpQueue.Count() > 0) {
        // A copy that shares ownership, so the entry outlives its show action even if that action
        // runs the continuation at once and removes it from the queue.
        Queued head = _popUpQueue.Peek();
        if (IPopUp* popUp = head.data->GetPopUp(); popUp && head.data->ShowAction) {
            head.data->ShowAction(ContinuationFor(head.place, popUp));
            return;
        }
        _popUpQueue.Dequeue();
        Engine::Log::Warning("No show action found for popup with ID: " + head.data->id +
                             " - Removing and trying next");
    }
    Engine::Log::Info("No more popups to show");
}

PopUpPriorityData::Continuation PopUpManager::ContinuationFor(std::uint64_t place, IPopUp* shown) {
    // The handle makes a call after the manager's destruction do nothing, and used makes a
    // repeated call do nothing.
    return [manager = Engine::Handle<PopUpManager>(this), place, shown, used = false]() mutable {
        if (used || !manager) return;
        used = true;
        manager->DequeuePopUp(place, shown);
    };
}

void PopUpManager::DequeuePopUp(std::uint64_t place, IPopUp* hiding) {
    // The place may no longer be at the head, so the queue is emptied and the rest put back. With
    // places 1, 2 and 3 queued, removing 2 re-enqueues 1 and 3.
    std::vector<Queued> kept;
    while (_popUpQueue.Count() > 0) {
        Queued queued = _popUpQueue.Dequeue();
        if (queued.place != place) kept.push_back(std::move(queued));
    }
    for (Queued& queued : kept)
        _popUpQueue.Enqueue(std::move(queued));
    if (_popUpQueue.Count() == 0 || HeadIsShowing()) return;
    // The popup that is hiding, queued again, shows again at the next check, after its hide began.
    if (_popUpQueue.Peek().data->GetPopUp() == hiding) return;
    ShowPopUp();
}

// Falls back to the manager's own transform when the child is missing.
Engine::Transform& PopUpManager::ContentParent() {
    Engine::SceneObject* parent = GetSceneObject().FindChild(ContentParentPath);
    return parent ? parent->GetTransform() : GetTransform();
}

GenericPopup* PopUpManager::ShowGenericPopup(const std::string& title, const std::string& description,
                                             Action onAccept, Action onCancel) {
    GenericPopup* popup = _genericPopupFactory->Create(ContentParent());
    popup->SetTitle(title);
    popup->SetDescription(description);
    popup->SetAcceptButtonAction(std::move(onAccept));
    popup->SetCancelButtonAction(std::move(onCancel));
    popup->Show(true);
    return popup;
}

} // namespace Quillmere
