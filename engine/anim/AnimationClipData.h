#pragma once
// The JSON form of an animation clip, as authored inside an animator controller's "clips":
//
//   {"name": "XPPulse", "curves": [
//       {"path": "Icon", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]},
//                                                       {"time": 0.2, "value": [1.3, 1.3, 1]}]},
//       {"path": "", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]},
//       {"path": "Glow", "property": "active", "keys": [{"time": 0.1, "value": true}]}]}
//
// "path" is a child path below the animator's object ("" for the object itself). Properties and their
// values: "position", "rotation" (local Euler degrees), "scale" as [x, y, z]; "colour" as "#RRGGBB(AA)"
// or [r, g, b(, a)]; "alpha" as a number; "active" as true/false. Key times are seconds, ascending.

#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace Engine {

struct AnimationKeyData {
    float time = 0.0f; // seconds
    Json::Value value;
    ROOSTEL_RECORD(AnimationKeyData, time, value)
};

struct AnimationCurveData {
    std::string path;
    std::string property;
    std::vector<AnimationKeyData> keys;
    ROOSTEL_RECORD(AnimationCurveData, path, property, keys)
};

struct AnimationClipData {
    std::string name;
    float length = 0.0f; // seconds; 0: the time of the last key
    std::vector<AnimationCurveData> curves;
    ROOSTEL_RECORD(AnimationClipData, name, length, curves)
};

} // namespace Engine
