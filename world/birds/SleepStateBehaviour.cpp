/*
 * Sends both eye messages by name to the animator's own scene object, so the methods receiving
 * them must keep exactly these names.
 */
#include "world/birds/SleepStateBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void SleepStateBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    animator.GetSceneObject().SendMessage("CloseEyes");
}

void SleepStateBehaviour::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    animator.GetSceneObject().SendMessage("OpenEyes");
}

} // namespace Quillmere
