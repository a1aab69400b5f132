#pragma once
// The JSON form of an animator controller asset, as authored:
//
//   {"name": "Chest",
//    "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "TreeLevel", "type": "Int", "defaultInt":
//    0}], "layers": [{"name": "Base Layer", "defaultState": "Closed",
//                "states": [{"name": "Closed", "clip": "Closed", "length": 1, "loop": true},
//                           {"name": "Opening", "clip": "Open", "length": 1.5, "behaviours":
//                           ["GlowBehaviour"],
//                            "events": [{"time": 0.6, "function": "ChestOpen", "argument": ""}]}],
//                "transitions": [{"from": "Any", "to": "Opening", "conditions": [{"parameter": "Open",
//                "mode": "If"}]},
//                                {"from": "Opening", "to": "Closed", "hasExitTime": true, "exitTime": 1}]}]}
//
// Parameter types: "Trigger", "Bool", "Int". Condition modes: "If", "IfNot" (bools and triggers),
// "Equals", "NotEqual", "Greater", "Less" (integers, against "threshold"). "from": "Any" is the any-state.
// "clips" holds the controller's animation clips (AnimationClipData.h); a state plays the clip its
// "clip" names (its own name by default) and, when the controller defines that clip, takes the clip's
// length. A state whose clip is not defined here only keeps time.

#include <string>
#include <vector>

#include "engine/anim/AnimationClipData.h"
#include "engine/io/JsonRecord.h"

namespace Engine {

struct AnimatorParameterData {
    std::string name;
    std::string type;
    int defaultInt = 0;
    bool defaultBool = false;
    ROOSTEL_RECORD(AnimatorParameterData, name, type, defaultInt, defaultBool)
};

struct AnimatorConditionData {
    std::string parameter;
    std::string mode;
    int threshold = 0;
    ROOSTEL_RECORD(AnimatorConditionData, parameter, mode, threshold)
};

struct AnimatorTransitionData {
    std::string from;
    std::string to;
    std::vector<AnimatorConditionData> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the source state
    ROOSTEL_RECORD(AnimatorTransitionData, from, to, conditions, hasExitTime, exitTime)
};

struct AnimationEventData {
    float time = 0.0f; // normalised time in the clip
    std::string function;
    std::string argument;
    ROOSTEL_RECORD(AnimationEventData, time, function, argument)
};

struct AnimatorStateData {
    std::string name;
    std::string clip;
    float length = 1.0f; // seconds
    float speed = 1.0f;
    bool loop = false;
    std::vector<std::string> behaviours;
    std::vector<AnimationEventData> events;
    ROOSTEL_RECORD(AnimatorStateData, name, clip, length, speed, loop, behaviours, events)
};

struct AnimatorLayerData {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;
    ROOSTEL_RECORD(AnimatorLayerData, name, defaultState, states, transitions)
};

struct AnimatorControllerData {
    std::string name;
    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimatorLayerData> layers;
    std::vector<AnimationClipData> clips;
    ROOSTEL_RECORD(AnimatorControllerData, name, parameters, layers, clips)
};

} // namespace Engine
