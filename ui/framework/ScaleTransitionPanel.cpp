/*
 * Drives a popup's show and hide through one shared routine that scales the panel to 1 or to 0.
 */
#include "ui/framework/ScaleTransitionPanel.h"

#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

Engine::Routine ScaleTransitionPanel::DoShow(float transitionTime) {
    co_await ScaleTo(1.0f, transitionTime);
}

Engine::Routine ScaleTransitionPanel::DoHide(float transitionTime) {
    co_await ScaleTo(0.0f, transitionTime);
}

Engine::Routine ScaleTransitionPanel::ScaleTo(float to, float transitionTime) {
    Engine::RectTransform* panel = PanelTransform();
    if (!panel) co_return;
    // Starting from the current scale lets a hide that follows an unfinished show carry on without
    // a jump.
    const Engine::Vec3 start = panel->GetLocalScale();
    const Engine::Vec3 end{to, to, to};
    float elapsed = 0.0f;
    while (elapsed < transitionTime) {
        panel->SetLocalScale(start + (end - start) * (elapsed / transitionTime));
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    // Lands exactly on the target; a time of zero skips the loop and comes straight here.
    panel->SetLocalScale(end);
}

} // namespace Quillmere
