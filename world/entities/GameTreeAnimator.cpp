#include "world/entities/GameTreeAnimator.h"

namespace Quillmere {

// The tree plays nothing of its own: both wait one frame and end.
Engine::Routine GameTreeAnimator::PlayRandomAnimation(float) {
    co_await Engine::NextFrame{};
}

Engine::Routine GameTreeAnimator::PlayAnimation(int, float) {
    co_await Engine::NextFrame{};
}

} // namespace Quillmere
