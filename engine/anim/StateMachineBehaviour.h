#pragma once
// Code attached to an animator state: told when the state is entered and when it is left. Controller
// assets name behaviours; the named kinds are registered once with StateBehaviourRegistry, and each
// animator makes its own instance per state.

#include <string_view>

namespace Engine {

class Animator;

struct AnimatorStateInfo {
    int nameHash = 0;
    int layer = 0;
    float normalizedTime = 0.0f; // 0 at the start, 1 at the end of one pass; keeps growing afterwards
    float length = 0.0f;         // seconds of one pass
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer);
};

} // namespace Engine
