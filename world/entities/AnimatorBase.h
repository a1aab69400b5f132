#pragma once
// The common base of the animation wrappers of world objects over the engine's animator: the definition
// record that drives them and helpers addressed by hashed parameter ids.

#include "engine/anim/Animator.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Quillmere {

template <class T> class AnimatorBase : public Engine::Component {
public:
    T Data{};

    virtual void OnStarted() {}
    void OnFixedStep() override {}
    virtual void SetupAnimator(const T& data) {
        Data = data;
        _animatorComponent = GetComponent<Engine::Animator>();
    }
    virtual Engine::Routine PlayRandomAnimation(float offset) = 0;
    virtual Engine::Routine PlayAnimation(int animationID, float unitOffset) = 0;
    // Sets the trigger and waits, a frame at a time, until a transition has consumed it.
    virtual Engine::Routine SetAnimationTriggerAndWait(int triggerHash, float /*unitOffset*/) {
        SetAnimationTrigger(triggerHash);
        while (GetAnimationTrigger(triggerHash))
            co_await Engine::NextFrame{};
    }

    void SetAnimationValue(int valueHash, int newValue) {
        if (_animatorComponent) _animatorComponent->SetInteger(valueHash, newValue);
    }
    void SetAnimationTrigger(int triggerHash) {
        if (_animatorComponent) _animatorComponent->SetTrigger(triggerHash);
    }
    void ClearAnimationTrigger(int triggerHash) {
        if (_animatorComponent) _animatorComponent->ResetTrigger(triggerHash);
    }
    bool GetAnimationTrigger(int triggerHash) const {
        return _animatorComponent && _animatorComponent->GetBool(triggerHash);
    }
    Engine::Animator* GetAnimatorComponent() const { return _animatorComponent; }

protected:
    void Start() override { OnStarted(); }
    // The animation of a world object that plays none of its own.
    static Engine::Routine WaitOneFrame() { co_await Engine::NextFrame{}; }

    Engine::Animator* _animatorComponent = nullptr;
};

} // namespace Quillmere
