#pragma once
// The animation controller component: runs an AnimatorController on its object. Every frame (after the
// components' Update, by scaled frame time) each layer's current state advances and samples its clip's
// curves on the objects they name (AnimationClip), animation events whose
// time has come call their named method on the object (SceneObject::SendMessage, so a receiver is
// required), and the first transition whose conditions hold is taken: any-state transitions first,
// then those of the current state, in asset order. Taking a transition consumes the triggers it tested
// and runs the behaviours' exit of the old state and enter of the new one. Parameters are addressed by
// the hash of their name (AnimatorController::StringToHash); an unknown hash is logged and ignored.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

namespace Engine {

class Animator : public Component {
public:
    static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

    // The controller. Setting one resets the parameters to their defaults and every layer to its default
    // state, which is entered on the next advance. Unregistered behaviour names are logged and skipped.
    const std::shared_ptr<const AnimatorController>& GetController() const { return _controller; }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Parameters. GetBool reads a trigger too: true from SetTrigger until a transition consumes it.
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    void SetBool(int hash, bool value);
    bool GetBool(int hash) const;
    void SetInteger(int hash, int value);
    int GetInteger(int hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool HasParameter(int hash) const;

    // States. Play jumps to a state at once (exit and enter run) at a normalised time of its clip;
    // an unknown state is logged and nothing changes.
    void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    // The state the layer is in (its default state before the first advance); empty without a controller.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool HasState(int layer, int stateHash) const;
    int GetLayerCount() const;

    // Clips: whether a state plays a clip of that name, and its length in seconds (0 without one).
    bool HasClip(std::string_view clipName) const;
    float GetClipLength(std::string_view clipName) const;

    // Playback speed multiplier (1 normal, 0 frozen).
    float GetSpeed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Code-attached behaviours, beside those the asset names. Throws std::invalid_argument "Unknown
    // animator state" for a state the controller lacks.
    void AddStateBehaviour(int layer, std::string_view stateName,
                           std::unique_ptr<StateMachineBehaviour> behaviour);

    // Moves every layer on by dt seconds; the frame loop calls it with the frame time.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        int intValue = 0;
        bool boolValue = false;
    };
    struct LayerState {
        int state = 0;
        float time = 0.0f; // seconds in the state, speed applied
        bool entered = false;
        bool freshEntry = true;  // events at the entry time still due
        unsigned generation = 0; // bumps on every change of state
    };

    const AnimatorController::Parameter* Parameter(int hash, const char* operation) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    void Enter(int layer, int state, float time);
    void Exit(int layer);
    void AdvanceLayer(int layer, float dt);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<ParameterValue> _values; // by parameter index
    std::vector<LayerState> _layers;
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>>
        _behaviours; // [layer][state]
    float _speed = 1.0f;
};

} // namespace Engine
