/*
 * Finds the popup's labels and buttons by path when it is created, then drives them through
 * setters that pass over a missing part. A tap runs the stored action and calls Hide; the hidden
 * event in turn destroys the object, so a popup serves for one showing.
 */
#include "ui/framework/GenericPopup.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/PopUpManager.h"

namespace Quillmere {
namespace {

// Templates may lack a part, so null is accepted.
void SetObjectActive(Engine::Component* part, bool active) {
    if (part) part->GetSceneObject().SetActive(active);
}

} // namespace

GenericPopup* GenericPopup::Factory::Create(Engine::Transform& parent) {
    return BuildUnder(parent.GetSceneObject());
}

void GenericPopup::OnCreated() {
    PositionTransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _title = PanelPart<Engine::Text>(self, TitlePath);
    _description = PanelPart<Engine::Text>(self, DescriptionPath);
    _acceptButton = PanelPart<Engine::Button>(self, AcceptButtonPath);
    _cancelButton = PanelPart<Engine::Button>(self, CancelButtonPath);
    // The scoped subscriptions are members, so the lambdas holding this do not outlive the popup.
    if (_acceptButton) _accept = _acceptButton->OnClick.SubscribeScoped([this] { AcceptTapped(); });
    if (_cancelButton) _cancel = _cancelButton->OnClick.SubscribeScoped([this] { CancelTapped(); });
    _destroyWhenHidden =
        OnHidden().SubscribeScoped([this] { Engine::SceneObject::Destroy(&GetSceneObject()); });
}

std::string GenericPopup::Title() const {
    return _title ? _title->GetText() : std::string();
}

void GenericPopup::SetTitle(const std::string& title) {
    // The label pointer is filled in by OnCreated; were it still null here, the title would be
    // silently dropped.
    EnsureCreated();
    if (_title) _title->SetText(title);
}

std::string GenericPopup::Description() const {
    return _description ? _description->GetText() : std::string();
}

void GenericPopup::SetDescription(const std::string& description) {
    EnsureCreated();
    if (_description) _description->SetText(description);
}

bool GenericPopup::AcceptButtonActive() const {
    // Reads the button's own flag, so the answer does not depend on whether the popup around it is
    // active.
    return _acceptButton && _acceptButton->GetSceneObject().IsActiveSelf();
}

void GenericPopup::SetAcceptButtonActive(bool active) {
    EnsureCreated();
    SetObjectActive(_acceptButton, active);
}

bool GenericPopup::CancelButtonActive() const {
    return _cancelButton && _cancelButton->GetSceneObject().IsActiveSelf();
}

void GenericPopup::SetCancelButtonActive(bool active) {
    EnsureCreated();
    SetObjectActive(_cancelButton, active);
}

GenericPopup* GenericPopup::SetAcceptButtonAction(Action onAccept) {
    // The test for an action comes before the move, which leaves onAccept in an unspecified state.
    SetAcceptButtonActive(static_cast<bool>(onAccept));
    OnAccept = std::move(onAccept);
    return this;
}

GenericPopup* GenericPopup::SetCancelButtonAction(Action onCancel) {
    SetCancelButtonActive(static_cast<bool>(onCancel));
    OnCancel = std::move(onCancel);
    return this;
}

// The action runs while the popup is still up, and Hide follows even when no action is set.
void GenericPopup::AcceptTapped() {
    if (OnAccept) OnAccept();
    Hide();
}

void GenericPopup::CancelTapped() {
    if (OnCancel) OnCancel();
    Hide();
}

void GenericPopup::ConfigurePopUpData() {
    throw std::logic_error("GenericPopup is shown directly and never queued");
}

} // namespace Quillmere
