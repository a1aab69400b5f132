#pragma once
// Alpha, interactability and hit-testing for a whole subtree. Groups combine down the hierarchy
// (alphas multiply; any group that is not interactable or does not block raycasts switches that off
// below it) up to a group that ignores its parents. A disabled group has no effect.

#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha); // clamped to 0..1
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool GetBlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The combined effect of every group on `object` and above it.
    static float CombinedAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
