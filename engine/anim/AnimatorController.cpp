/*
 * Turns an authored controller description into the indexed form that animators share, refusing
 * data that does not fit together. Loading runs from file text through parsed JSON to FromData,
 * which handles parameters and clips first, then each layer's states, default state and
 * transitions, because later parts refer to earlier ones by index or pointer. FromData throws at
 * the first mismatch it finds; FromJson turns a parse failure or that exception into a log entry
 * and null. The finders search linearly, by hash for parameters and states and by name for clips.
 */
#include "engine/anim/AnimatorController.h"

#include <cstdint>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw std::invalid_argument(message);
}

AnimatorController::ParameterType ParseType(const std::string& text, const std::string& name) {
    if (text == "Trigger") return AnimatorController::ParameterType::Trigger;
    if (text == "Bool") return AnimatorController::ParameterType::Bool;
    if (text == "Int") return AnimatorController::ParameterType::Int;
    // Fail is declared noreturn, so the function may end here without a return value. Matching is
    // exact: "trigger" is refused.
    Fail("parameter \"" + name + "\" has the unknown type \"" + text + "\"");
}

AnimatorController::ConditionMode ParseMode(const std::string& text) {
    using Mode = AnimatorController::ConditionMode;
    static const std::pair<const char*, Mode> modes[] = {
        {"If", Mode::If},           {"IfNot", Mode::IfNot},
        {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual},
        {"Greater", Mode::Greater}, {"Less", Mode::Less}};
    for (const auto& [name, mode] : modes) {
        if (text == name) return mode;
    }
    Fail("unknown condition mode \"" + text + "\"");
}

} // namespace

// Starts from the offset basis and, for each byte, xors first and multiplies second, wrapping
// modulo 2^32. "a" gives 0xE40C292C, which is -468965076 as an int; negative hashes are normal.
int AnimatorController::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Plain char may be signed; without the cast a byte above 127 would sign-extend and change
        // the hash between platforms.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromData(AnimatorControllerData data) {
    // The constructor is private, so make_shared cannot reach it. The pointer also frees the
    // half-built controller when Fail throws further down.
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    controller->_name = data.name;
    for (const AnimatorParameterData& p : data.parameters) {
        if (p.name.empty()) Fail("a parameter has no name");
        // Compares hashes, not text, so two different names that collide are refused too; a lookup
        // by hash could not tell them apart.
        if (controller->FindParameter(StringToHash(p.name)) >= 0)
            Fail("parameter \"" + p.name + "\" is listed twice");
        controller->_parameters.push_back(
            {p.name, StringToHash(p.name), ParseType(p.type, p.name), p.defaultInt, p.defaultBool});
    }
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const AnimationClipData& clipData : data.clips) {
        auto clip = AnimationClip::FromData(clipData);
        for (const auto& other : clips) {
            if (other->GetName() == clip->GetName()) Fail("clip \"" + clip->GetName() + "\" is listed twice");
        }
        clips.push_back(std::move(clip));
    }
    if (data.layers.empty()) Fail("the controller has no layer");
    for (AnimatorLayerData& layerData : data.layers) {
        Layer layer;
        layer.name = layerData.name;
        auto findState = [&](const std::string& name) {
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].data.name == name) return static_cast<int>(i);
            }
            return -1;
        };
        for (AnimatorStateData& stateData : layerData.states) {
            if (stateData.name.empty() || stateData.name == "Any")
                Fail("a state of layer \"" + layer.name + "\" has no usable name");
            if (findState(stateData.name) >= 0) Fail("state \"" + stateData.name + "\" is listed twice");
            // Must come before the clip search and clipHash, which both read this name.
            if (stateData.clip.empty()) stateData.clip = stateData.name;
            State state;
            for (const auto& clip : clips) {
                if (clip->GetName() == stateData.clip) state.clip = clip;
            }
            // A defined clip with a positive length wins: an authored length of 1 with a clip of
            // 1.5 becomes 1.5. Otherwise the authored length stays.
            if (state.clip && state.clip->GetLength() > 0.0f) stateData.length = state.clip->GetLength();
            // The negated comparison also refuses NaN, which "length <= 0" would let through.
            if (!(stateData.length > 0.0f)) Fail("state \"" + stateData.name + "\" needs a positive length");
            state.hash = StringToHash(stateData.name);
            state.clipHash = StringToHash(stateData.clip);
            // Empties stateData, so the hashes above have to be taken first.
            state.data = std::move(stateData);
            layer.states.push_back(std::move(state));
        }
        if (layer.states.empty()) Fail("layer \"" + layer.name + "\" has no state");
        // Index 0 is valid here because a layer without states was refused just above.
        layer.defaultState = layerData.defaultState.empty() ? 0 : findState(layerData.defaultState);
        if (layer.defaultState < 0)
            Fail("the default state \"" + layerData.defaultState + "\" does not exist");
        for (const AnimatorTransitionData& t : layerData.transitions) {
            Transition transition;
            // -1 means both the any-state and a failed search, so the next check looks at the text
            // again. No state can be called "Any", which keeps the two apart.
            transition.from = t.from == "Any" ? -1 : findState(t.from);
            if (transition.from < 0 && t.from != "Any")
                Fail("a transition starts from the unknown state \"" + t.from + "\"");
            transition.to = findState(t.to);
            if (transition.to < 0) Fail("a transition leads to the unknown state \"" + t.to + "\"");
            if (t.conditions.empty() && !t.hasExitTime)
                Fail("the transition from \"" + t.from + "\" to \"" + t.to +
                     "\" needs a condition or an exit time");
            transition.hasExitTime = t.hasExitTime;
            transition.exitTime = t.exitTime;
            for (const AnimatorConditionData& c : t.conditions) {
                int parameter = controller->FindParameter(StringToHash(c.parameter));
                if (parameter < 0) Fail("a condition names the unknown parameter \"" + c.parameter + "\"");
                ConditionMode mode = ParseMode(c.mode);
                bool isInt =
                    controller->_parameters[static_cast<std::size_t>(parameter)].type == ParameterType::Int;
                // Integers take only the comparison modes, bools and triggers only If and IfNot:
                // "Greater" on a Bool gives isInt false and intMode true, and is refused.
                bool intMode = mode != ConditionMode::If && mode != ConditionMode::IfNot;
                if (isInt != intMode)
                    Fail("condition mode \"" + c.mode + "\" does not fit parameter \"" + c.parameter + "\"");
                // The index stays valid because the parameter list was completed before any layer
                // was read.
                transition.conditions.push_back({parameter, mode, c.threshold});
            }
            layer.transitions.push_back(std::move(transition));
        }
        controller->_layers.push_back(std::move(layer));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view json) {
    std::string error;
    std::optional<AnimatorControllerData> data = Json::FromJson<AnimatorControllerData>(json, &error);
    if (!data) {
        Log::Error("Animator controller is not valid: " + error);
        return nullptr;
    }
    try {
        return FromData(std::move(*data));
    } catch (const std::invalid_argument& e) {
        Log::Error("Animator controller \"" + data->name + "\" is not valid: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::FromFile(const std::filesystem::path& path) {
    std::optional<std::string> text = Files::ReadText(path);
    // No message is logged here for an unreadable file; the caller just gets null.
    if (!text) return nullptr;
    return FromJson(*text);
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    // The sign is tested before the cast, since a negative layer would become a huge unsigned
    // index.
    if (layer < 0 || static_cast<std::size_t>(layer) >= _layers.size()) return -1;
    const auto& states = _layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

std::optional<float> AnimatorController::FindClipLength(std::string_view clipName) const {
    for (const Layer& layer : _layers) {
        for (const State& state : layer.states) {
            // data.clip holds the state's own name when no clip was authored, and data.length
            // already includes the clip's override, so a clip the controller does not define still
            // answers with the authored length.
            if (state.data.clip == clipName) return state.data.length;
        }
    }
    return std::nullopt;
}

} // namespace Engine
