/*
 * Plays an animator controller as a set of layers, each a state machine with one current state.
 * Once a frame the shared list of enabled animators calls Advance, and AdvanceLayer moves the
 * state's time, samples its clip, sends the events passed and takes at most one transition.
 * Setters only change parameter values, which the layers share and transitions read later; Play
 * switches state at once. Clips, events and behaviours can call back into the animator, so each
 * entry raises the layer's generation, which running code compares to notice that its state was
 * replaced.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

using ParameterType = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// The animators that advance each frame, in the order they were enabled.
struct ActiveAnimators {
    std::vector<Handle<Animator>> animators;
    Subscription update;
    bool subscribed = false;

    void Add(Animator* animator) {
        if (!std::exchange(subscribed, true)) {
            update = FrameLoop::Register(FrameStage::Animators, [this] {
                std::erase_if(animators, [](const Handle<Animator>& h) { return !h; });
                // A copy is walked because Advance can enable or disable animators and so change
                // the list. One added meanwhile waits for the next frame; the check below skips
                // one disabled or gone since.
                std::vector<Handle<Animator>> now = animators;
                for (const Handle<Animator>& handle : now) {
                    if (handle && handle->IsActiveAndEnabled()) handle->Advance(Time::deltaTime());
                }
            });
        }
        animators.emplace_back(animator);
    }
    void Remove(Animator* animator) {
        std::erase_if(animators, [animator](const Handle<Animator>& h) { return !h || h.Get() == animator; });
    }
};

ActiveAnimators& Active() {
    static ActiveAnimators active;
    return active;
}

} // namespace

void Animator::OnEnable() {
    Active().Add(this);
}
void Animator::OnDisable() {
    Active().Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Everything indexed by the old controller goes first. _values then follows the order of the
    // new parameters and _behaviours that of the layers and states, so the controller's indices
    // fit them directly.
    _values.clear();
    _layers.clear();
    _behaviours.clear();
    if (!_controller) return;
    for (const auto& p : _controller->GetParameters())
        _values.push_back({p.defaultInt, p.defaultBool});
    for (const auto& layer : _controller->GetLayers()) {
        LayerState state;
        // The default state is only noted here; its behaviours hear of it when AdvanceLayer enters
        // the layer, unless Play chooses another state first.
        state.state = layer.defaultState;
        _layers.push_back(state);
        auto& perState = _behaviours.emplace_back(layer.states.size());
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            for (const std::string& name : layer.states[s].data.behaviours) {
                if (auto behaviour = StateBehaviourRegistry::Create(name))
                    perState[s].push_back(std::move(behaviour));
                else
                    Log::Error("Animator state behaviour \"" + name + "\" is not registered");
            }
        }
    }
}

// Logs a failed lookup under the calling operation's name. A non-null result proves that
// _controller is set and the index valid, so callers repeat FindParameter unchecked to index
// _values.
const AnimatorController::Parameter* Animator::Parameter(int hash, const char* operation) const {
    int index = _controller ? _controller->FindParameter(hash) : -1;
    if (index < 0) {
        Log::Warning(std::string("Animator::") + operation + ": no parameter with hash " +
                     std::to_string(hash) + " on " + GetSceneObject().GetName());
        return nullptr;
    }
    return &_controller->GetParameters()[static_cast<std::size_t>(index)];
}

bool Animator::HasParameter(int hash) const {
    return _controller && _controller->FindParameter(hash) >= 0;
}

// The flag stays set across frames until a transition that uses it is taken or it is reset.
void Animator::SetTrigger(int hash) {
    if (Parameter(hash, "SetTrigger"))
        _values[static_cast<std::size_t>(_controller->FindParameter(hash))].boolValue = true;
}

void Animator::ResetTrigger(int hash) {
    if (Parameter(hash, "ResetTrigger"))
        _values[static_cast<std::size_t>(_controller->FindParameter(hash))].boolValue = false;
}

void Animator::SetBool(int hash, bool value) {
    if (Parameter(hash, "SetBool"))
        _values[static_cast<std::size_t>(_controller->FindParameter(hash))].boolValue = value;
}

bool Animator::GetBool(int hash) const {
    const auto* p = Parameter(hash, "GetBool");
    if (!p) return false;
    const ParameterValue& v = _values[static_cast<std::size_t>(_controller->FindParameter(hash))];
    // An Int parameter keeps its value in intValue, so it reads as true when that is not 0.
    return p->type == ParameterType::Int ? v.intValue != 0 : v.boolValue;
}

void Animator::SetInteger(int hash, int value) {
    if (Parameter(hash, "SetInteger"))
        _values[static_cast<std::size_t>(_controller->FindParameter(hash))].intValue = value;
}

int Animator::GetInteger(int hash) const {
    if (!Parameter(hash, "GetInteger")) return 0;
    return _values[static_cast<std::size_t>(_controller->FindParameter(hash))].intValue;
}

int Animator::GetLayerCount() const {
    return static_cast<int>(_layers.size());
}

bool Animator::HasState(int layer, int stateHash) const {
    return _controller && _controller->FindState(layer, stateHash) >= 0;
}

bool Animator::HasClip(std::string_view clipName) const {
    return _controller && _controller->FindClipLength(clipName).has_value();
}

float Animator::GetClipLength(std::string_view clipName) const {
    if (!_controller) return 0.0f;
    return _controller->FindClipLength(clipName).value_or(0.0f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!_controller || layer < 0 || layer >= GetLayerCount()) return info;
    const LayerState& current = _layers[static_cast<std::size_t>(layer)];
    const auto& state = _controller->GetLayers()[static_cast<std::size_t>(layer)]
                            .states[static_cast<std::size_t>(current.state)];
    info.nameHash = state.hash;
    info.layer = layer;
    info.length = state.data.length;
    info.loop = state.data.loop;
    // Time is not wrapped, so the whole part counts finished passes: 5 seconds into a state of
    // length 2 gives 2.5.
    info.normalizedTime = current.time / state.data.length;
    return info;
}

// SetController drops the behaviour, so it must be added after the controller is set. Added to a
// state already entered, it gets no OnStateEnter until the next entry.
void Animator::AddStateBehaviour(int layer, std::string_view stateName,
                                 std::unique_ptr<StateMachineBehaviour> behaviour) {
    int state = _controller ? _controller->FindState(layer, StringToHash(stateName)) : -1;
    if (state < 0) throw std::invalid_argument("Unknown animator state");
    _behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)].push_back(
        std::move(behaviour));
}

// The state is set before the behaviours are told, so that they see it as current. If one of them
// calls Play, the generation differs and the rest of this outdated entry is skipped.
void Animator::Enter(int layer, int state, float time) {
    LayerState& current = _layers[static_cast<std::size_t>(layer)];
    current.state = state;
    current.time = time;
    current.entered = true;
    current.freshEntry = true;
    unsigned generation = ++current.generation;
    AnimatorStateInfo info = GetCurrentStateInfo(layer);
    for (auto& behaviour : _behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)]) {
        behaviour->OnStateEnter(*this, info, layer);
        if (_layers.size() <= static_cast<std::size_t>(layer) ||
            _layers[static_cast<std::size_t>(layer)].generation != generation)
            return;
    }
}

void Animator::Exit(int layer) {
    LayerState& current = _layers[static_cast<std::size_t>(layer)];
    if (!current.entered) return;
    // Cleared before the callbacks, so that a Play from OnStateExit finds nothing to exit and does
    // not tell the behaviours twice.
    current.entered = false;
    AnimatorStateInfo info = GetCurrentStateInfo(layer);
    for (auto& behaviour :
         _behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(current.state)]) {
        behaviour->OnStateExit(*this, info, layer);
    }
}

// Ignores transitions and restarts the state if it is already current; an unknown state changes
// nothing. The start is a share of the length: 0.5 in a state of length 2 begins at 1 second.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int state = _controller ? _controller->FindState(layer, stateHash) : -1;
    if (state < 0) {
        Log::Warning("Animator::Play: no state with hash " + std::to_string(stateHash) + " in layer " +
                     std::to_string(layer) + " on " + GetSceneObject().GetName());
        return;
    }
    Exit(layer);
    float length = _controller->GetLayers()[static_cast<std::size_t>(layer)]
                       .states[static_cast<std::size_t>(state)]
                       .data.length;
    Enter(layer, state, normalizedTime * length);
}

// If and IfNot read the flag of bools and triggers; the other modes compare integers, strictly for
// Greater and Less, so Greater with threshold 3 needs at least 4.
bool Animator::Holds(const AnimatorController::Condition& condition) const {
    const ParameterValue& v = _values[static_cast<std::size_t>(condition.parameter)];
    switch (condition.mode) {
    case Mode::If:
        return v.boolValue;
    case Mode::IfNot:
        return !v.boolValue;
    case Mode::Equals:
        return v.intValue == condition.threshold;
    case Mode::NotEqual:
        return v.intValue != condition.threshold;
    case Mode::Greater:
        return v.intValue > condition.threshold;
    case Mode::Less:
        return v.intValue < condition.threshold;
    }
    return false;
}

// Layers go in index order and share the parameters, so a trigger consumed by one layer is already
// clear for the next.
void Animator::Advance(float dt) {
    for (int layer = 0; layer < GetLayerCount(); ++layer)
        AdvanceLayer(layer, dt);
}

void Animator::AdvanceLayer(int layer, float dt) {
    if (!_controller) return;
    const auto& layerData = _controller->GetLayers()[static_cast<std::size_t>(layer)];
    if (!_layers[static_cast<std::size_t>(layer)].entered)
        Enter(layer, _layers[static_cast<std::size_t>(layer)].state, 0.0f);
    LayerState& current = _layers[static_cast<std::size_t>(layer)];
    const unsigned generation = current.generation;
    const auto& state = layerData.states[static_cast<std::size_t>(current.state)];
    const float length = state.data.length;
    // Positions are shares of the state's length: with length 2, dt 0.5 and both speeds 1, the
    // first frame goes from 0 to 0.25.
    const float from = current.time / length;
    current.time += dt * _speed * state.data.speed;
    const float to = current.time / length;
    // True only for the first advance after an entry, so that an event at exactly the entry time
    // fires once; later frames leave `from` out because the frame before covered it.
    const bool fromInclusive = std::exchange(current.freshEntry, false);
    if (state.clip) {
        state.clip->Sample(GetSceneObject(),
                           state.data.loop ? std::fmod(current.time, length) : current.time);
        // An active flag set by the clip may have run code that changed this animator.
        if (_layers.size() <= static_cast<std::size_t>(layer) ||
            _layers[static_cast<std::size_t>(layer)].generation != generation)
            return;
    }

    // Events whose time lies in (from, to], on every pass of a looping clip; the entry time counts too.
    for (const AnimationEventData& event : state.data.events) {
        // A looping state going from 0.9 to 2.1 tries passes 0 to 2 for an event at 0.5: 0.5 has
        // gone by, 1.5 fires, 2.5 is still ahead.
        int firstPass = state.data.loop ? static_cast<int>(std::floor(from)) : 0;
        int lastPass = state.data.loop ? static_cast<int>(std::floor(to)) : 0;
        for (int pass = firstPass; pass <= lastPass; ++pass) {
            float at = static_cast<float>(pass) + event.time;
            if ((at > from || (fromInclusive && at == from)) && at <= to) {
                GetSceneObject().SendMessage(event.function, event.argument);
                if (_layers.size() <= static_cast<std::size_t>(layer) ||
                    _layers[static_cast<std::size_t>(layer)].generation != generation)
                    return;
            }
        }
    }

    // All conditions must hold; with none, only an exit time can hold the transition back. It is
    // compared with the unwrapped time, so 1.5 in a loop means one and a half passes.
    auto take = [&](const AnimatorController::Transition& transition) {
        for (const auto& condition : transition.conditions) {
            if (!Holds(condition)) return false;
        }
        if (transition.hasExitTime && to < transition.exitTime) return false;
        // Triggers are consumed only once nothing can refuse the transition; cleared earlier, one
        // set before the exit time would be lost while waiting.
        for (const auto& condition : transition.conditions) {
            if (_controller->GetParameters()[static_cast<std::size_t>(condition.parameter)].type ==
                ParameterType::Trigger) {
                _values[static_cast<std::size_t>(condition.parameter)].boolValue = false;
            }
        }
        Exit(layer);
        Enter(layer, transition.to, 0.0f);
        return true;
    };
    // Transitions with from -1 apply in any state and are tried before the state's own. Within
    // each group the first in the list that can be taken wins, so list order is priority.
    for (const auto& transition : layerData.transitions) {
        if (transition.from == -1 && take(transition)) return;
    }
    for (const auto& transition : layerData.transitions) {
        if (transition.from == _layers[static_cast<std::size_t>(layer)].state && take(transition)) return;
    }
}

} // namespace Engine
