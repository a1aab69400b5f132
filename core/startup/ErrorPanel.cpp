/*
 * Builds a panel, fills in its texts and takes it through one closing sequence for each showing.
 * The factory creates the panel and calls Show; the close button and outside callers both end in
 * Hide. Hide tells its listeners first and runs the completion last.
 */
#include "core/startup/ErrorPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quillmere {

IErrorPanel& ErrorPanel::Factory::Create(Engine::Transform& parent, const std::string& heading,
                                         const std::string& description, std::function<void()> onComplete,
                                         bool destroyOnAccept, bool) {
    ErrorPanel* panel = BuildUnder(parent.GetSceneObject());
    panel->Show(heading, description, std::move(onComplete), destroyOnAccept);
    return *panel;
}

// A child that is not found leaves its pointer null. That is logged once here, and Show then skips
// the missing text rather than failing.
void ErrorPanel::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    if (auto* title = self.FindChild(TitlePath)) _title = title->GetComponent<Engine::Text>();
    if (auto* description = self.FindChild(DescriptionPath))
        _description = description->GetComponent<Engine::Text>();
    Engine::Button* button = nullptr;
    if (auto* close = self.FindChild(CloseButtonPath)) button = close->GetComponent<Engine::Button>();
    if (button) _close = button->OnClick.SubscribeScoped([this] { Hide(); });
    if (!_title || !_description || !button)
        Engine::Log::Error("ErrorPanel is missing its title, description or close button");
}

void ErrorPanel::Show(const std::string& heading, const std::string& description,
                      std::function<void()> onComplete, bool destroyOnAccept) {
    if (_title) _title->SetText(heading);
    if (_description) _description->SetText(description);
    _onComplete = std::move(onComplete);
    _destroyOnAccept = destroyOnAccept;
    // Arms Hide again, so a panel that was hidden but not destroyed can be shown a second time.
    _hiding = false;
    GetSceneObject().SetActive(true);
}

void ErrorPanel::Hide() {
    // A listener that calls Hide again while the panel is closing, or a second press, must not run
    // the completion twice.
    if (_hiding) return;
    _hiding = true;
    _onHiding.Raise();
    GetSceneObject().SetActive(false);
    OnHidden.Raise();
    // Taken out of the member before the destroy request, so the call below uses a local copy and
    // needs nothing from the panel.
    std::function<void()> complete = std::exchange(_onComplete, nullptr);
    if (_destroyOnAccept) Engine::SceneObject::Destroy(&GetSceneObject());
    if (complete) complete();
}

} // namespace Quillmere
