/*
 * The factory builds a panel, hooks its completion to the hidden event and shows it; a tap on the
 * close button goes through Accept to Hide, and the end of hiding triggers the completion. The
 * parts are looked up by path, and a missing one is logged and then skipped.
 */
#include "ui/framework/ErrorPanel.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"

namespace Quillmere {

IErrorPanel& ErrorPanel::Factory::Create(Engine::Transform& parent, const std::string& heading,
                                         const std::string& description, std::function<void()> onComplete,
                                         bool destroyOnAccept, bool blockerCanClose) {
    ErrorPanel* panel = BuildUnder(parent.GetSceneObject());
    // Subscribed before the show so that no hiding is missed. The panel is held by handle because
    // it may be gone by then; onComplete runs even so.
    panel->TransitionPanel::OnHidden().Subscribe(
        [panel = Engine::Handle<ErrorPanel>(panel), onComplete = std::move(onComplete), destroyOnAccept] {
            if (destroyOnAccept && panel) Engine::SceneObject::Destroy(&panel->GetSceneObject());
            if (onComplete) onComplete();
        });
    panel->Show(heading, description, blockerCanClose);
    return *panel;
}

void ErrorPanel::OnCreated() {
    ScaleTransitionPanel::OnCreated();
    Initialize();
}

void ErrorPanel::Initialize() {
    // The heading doubles as the mark that the lookup is done: both OnCreated and Show come here,
    // and the second call must not search and subscribe again.
    if (_heading) return;
    Engine::SceneObject& self = GetSceneObject();
    if (auto* title = self.FindChild(TitlePath)) _heading = title->GetComponent<Engine::Text>();
    if (auto* description = self.FindChild(DescriptionPath))
        _description = description->GetComponent<Engine::Text>();
    if (auto* close = self.FindChild(CloseButtonPath)) _acceptButton = close->GetComponent<Engine::Button>();
    if (_acceptButton) _accept = _acceptButton->OnClick.SubscribeScoped([this] { Accept(); });
    if (!_heading || !_description || !_acceptButton)
        Engine::Log::Error("ErrorPanel is missing its title, description or close button");
}

void ErrorPanel::Show(const std::string& heading, const std::string& description, bool blockerCanClose) {
    TransitionPanel::Show(blockerCanClose);
    Initialize();
    if (_heading) _heading->SetText(heading);
    if (_description) _description->SetText(description);
}

void ErrorPanel::Accept() {
    // Ignores a call while the panel is not showing; the button is then disabled before Hide, so a
    // second tap during the shrinking has no effect.
    if (!Showing()) return;
    if (_acceptButton) _acceptButton->SetInteractable(false);
    Hide();
}

void ErrorPanel::ConfigurePopUpData() {
    throw std::logic_error("ErrorPanel is shown directly and never queued");
}

} // namespace Quillmere
