/*
 * Compares state names by hash and gives behaviours empty default hooks.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include "engine/anim/AnimatorController.h"

namespace Engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return nameHash == AnimatorController::StringToHash(name);
}

// Empty, not pure, so a behaviour overrides only what it needs.
void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}

} // namespace Engine
