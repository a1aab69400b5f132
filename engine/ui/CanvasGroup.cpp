/*
 * Answers alpha, interaction and raycast queries by walking from an object towards the root and
 * combining the enabled groups met on the way. Results are not cached, so a changed group counts
 * from the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// Calls visit(group) for each enabled group from `object` upwards, stopping after a group that
// ignores its parents, or when visit returns false.
template <class Visit> void WalkGroups(const SceneObject& object, Visit visit) {
    for (const SceneObject* current = &object; current; current = current->GetParent()) {
        bool stop = false;
        for (CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled()) continue;
            if (!visit(*group)) return;
            // Acted on after the inner loop, so other groups on the same object still count.
            stop = stop || group->GetIgnoreParentGroups();
        }
        if (stop) return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::CombinedAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= group._alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        // The first refusal ends the walk and is the answer; without groups the result stays true.
        allowed = group._interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        allowed = group._blocksRaycasts;
        return allowed;
    });
    return allowed;
}

} // namespace Engine
