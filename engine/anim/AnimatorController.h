#pragma once
// An animator controller asset, checked and indexed for Animator: parameters, layers of states with
// clips (keyframe curves, AnimationClip) and lengths, transitions on triggers, parameter conditions and exit
// times, and the default state of each layer. Names are addressed by their hash
// (AnimatorController::StringToHash), which is the same in every run. Immutable once loaded; animators share
// it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorControllerData.h"

namespace Engine {

class AnimatorController {
public:
    enum class ParameterType { Trigger, Bool, Int };
    enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

    struct Parameter {
        std::string name;
        int hash = 0;
        ParameterType type = ParameterType::Trigger;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = 0; // index into the parameters
        ConditionMode mode = ConditionMode::If;
        int threshold = 0;
    };
    struct Transition {
        int from = -1; // state index; -1 for the any-state
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
    };
    struct State {
        AnimatorStateData data;
        int hash = 0;
        int clipHash = 0;
        std::shared_ptr<const AnimationClip> clip; // null when the controller does not define it
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    // The stable 32-bit hash of a name (FNV-1a), as a signed integer.
    static int StringToHash(std::string_view name);

    // Loading. A malformed asset is logged with the reason and gives nothing.
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view json);
    static std::shared_ptr<const AnimatorController> FromFile(const std::filesystem::path& path);
    // Throws std::invalid_argument with the reason for data that does not make a controller.
    static std::shared_ptr<const AnimatorController> FromData(AnimatorControllerData data);

    const std::string& GetName() const { return _name; }
    const std::vector<Parameter>& GetParameters() const { return _parameters; }
    const std::vector<Layer>& GetLayers() const { return _layers; }
    int FindParameter(int hash) const;        // index, or -1
    int FindState(int layer, int hash) const; // index, or -1
    // The length in seconds of the first state that plays the clip of that name.
    std::optional<float> FindClipLength(std::string_view clipName) const;

private:
    AnimatorController() = default;
    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<Layer> _layers;
};

} // namespace Engine
