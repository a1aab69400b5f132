#pragma once
// An animation clip: keyframe curves that set the position, rotation, scale, colour, alpha or active
// flag of objects named by child paths below the animated object. Numbers between keys move linearly;
// the active flag steps at each key; before the first key and after the last the end key holds.
// Colour and alpha act on the target's UI graphic (Image, Text), else its sprite renderer; alpha acts
// first on a canvas group, so that a whole panel fades. Immutable once loaded; animators share it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClipData.h"

namespace Engine {

class SceneObject;

class AnimationClip {
public:
    enum class Property { Position, Rotation, Scale, Colour, Alpha, Active };

    // Throws std::invalid_argument with the reason for data that does not make a clip.
    static std::shared_ptr<const AnimationClip> FromData(const AnimationClipData& data);

    const std::string& GetName() const { return _name; }
    float GetLength() const { return _length; } // seconds

    // Sets every curve's property at `time` seconds on its target below `root`. A target that is
    // missing, or lacks what the property acts on, is logged once per clip and curve and skipped.
    void Sample(SceneObject& root, float time) const;

private:
    struct Key {
        float time = 0.0f;
        std::array<float, 4> value{};
    };
    struct Curve {
        std::string path;
        Property property = Property::Position;
        std::vector<Key> keys;
        mutable bool reported = false; // a missing target was logged
    };

    AnimationClip() = default;
    std::array<float, 4> Evaluate(const Curve& curve, float time) const;
    void Apply(const Curve& curve, SceneObject& target, const std::array<float, 4>& value) const;
    void Report(const Curve& curve, const std::string& what) const;

    std::string _name;
    float _length = 0.0f;
    std::vector<Curve> _curves;
};

} // namespace Engine
