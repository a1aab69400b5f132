#pragma once
// Closes a bird's eyes while its animator is in a sleeping state ("CloseEyes" on entering, "OpenEyes"
// on leaving; the bird's animator receives them).

#include "engine/anim/StateMachineBehaviour.h"

namespace Quillmere {

class SleepStateBehaviour : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
};

} // namespace Quillmere
