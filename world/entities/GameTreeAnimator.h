/*
 * Passes the tree's growth level and watering to its animator through the base class's setters,
 * addressing each parameter by the hash of its name.
 */
#pragma once
// The tree's animator: its growth level and its watering trigger.

#include "core/data/AuxiliaryData.h"
#include "world/entities/AnimatorBase.h"

namespace Quillmere {

class GameTreeAnimator : public AnimatorBase<GameTreeData> {
public:
    // A name here must match the animator's parameter letter for letter, because only its hash is
    // passed on.
    const int HashIsWatering = Engine::Animator::StringToHash("IsWatering");
    const int HashTreeLevel = Engine::Animator::StringToHash("TreeLevel");

    void SetTreeLevel(int treeLevel) { SetAnimationValue(HashTreeLevel, treeLevel); }
    void SetTreeWaterTrigger() { SetAnimationTrigger(HashIsWatering); }

    Engine::Routine PlayRandomAnimation(float offset) override;
    Engine::Routine PlayAnimation(int animationID, float offset) override;
};

} // namespace Quillmere
