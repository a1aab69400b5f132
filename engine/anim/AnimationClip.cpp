/*
 * Turns authored curve data into a checked clip and poses a tree of objects from it. FromData
 * validates and throws on the first error, so Evaluate can rely on each curve having at least one
 * key and ascending times. Sample takes the curves in order, has Evaluate blend the neighbouring
 * keys into four floats, and Apply writes as many of them as the property uses. Problems with
 * targets are only logged, since they depend on the object being animated.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/base/Colour.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

using Property = AnimationClip::Property;

Property ParseProperty(const std::string& text, const std::string& where) {
    static const std::pair<const char*, Property> properties[] = {
        {"position", Property::Position}, {"rotation", Property::Rotation}, {"scale", Property::Scale},
        {"colour", Property::Colour},     {"alpha", Property::Alpha},       {"active", Property::Active}};
    for (const auto& [name, property] : properties) {
        if (text == name) return property;
    }
    throw std::invalid_argument(where + " has the unknown property \"" + text + "\"");
}

std::array<float, 4> ParseValue(Property property, const Json::Value& value, const std::string& where) {
    auto numbers = [&](std::size_t least, std::size_t most, const char* expected) {
        if (!value.is_array() || value.size() < least || value.size() > most)
            throw std::invalid_argument(where + " needs " + expected);
        // A missing fourth number stays 1, so the colour [1, 0, 0] becomes opaque red {1, 0, 0,
        // 1}; for the three-number properties Apply ignores that slot.
        std::array<float, 4> parts{0.0f, 0.0f, 0.0f, 1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) throw std::invalid_argument(where + " needs " + expected);
            parts[i] = value[i].get<float>();
        }
        return parts;
    };
    switch (property) {
    case Property::Position:
    case Property::Rotation:
    case Property::Scale:
        return numbers(3, 3, "[x, y, z]");
    case Property::Colour:
        if (value.is_string()) {
            if (auto colour = Colour::TryParseHtmlString(value.get<std::string>()))
                return {colour->r, colour->g, colour->b, colour->a};
            throw std::invalid_argument(where + " needs a colour (\"#RRGGBB\" or [r, g, b, a])");
        }
        return numbers(3, 4, "a colour (\"#RRGGBB\" or [r, g, b, a])");
    case Property::Alpha:
        if (!value.is_number()) throw std::invalid_argument(where + " needs a number");
        return {value.get<float>(), 0.0f, 0.0f, 0.0f};
    case Property::Active:
        if (!value.is_boolean()) throw std::invalid_argument(where + " needs true or false");
        // The flag travels as 1 or 0 to fit the same four floats; Apply tests it against 0.
        return {value.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    }
    return {};
}

} // namespace

std::shared_ptr<const AnimationClip> AnimationClip::FromData(const AnimationClipData& data) {
    if (data.name.empty()) throw std::invalid_argument("a clip has no name");
    std::shared_ptr<AnimationClip> clip(new AnimationClip());
    clip->_name = data.name;
    for (const AnimationCurveData& curveData : data.curves) {
        const std::string where =
            "clip \"" + data.name + "\": curve \"" + curveData.path + "\"." + curveData.property;
        Curve curve;
        curve.path = curveData.path;
        curve.property =
            ParseProperty(curveData.property, "clip \"" + data.name + "\": curve \"" + curveData.path + "\"");
        if (curveData.keys.empty()) throw std::invalid_argument(where + " has no key");
        for (const AnimationKeyData& keyData : curveData.keys) {
            // The negated >= refuses NaN along with negative times. Equal times pass, which allows
            // a jump: with two keys at 0.5, valued 0 and then 1, Evaluate gives 1 from 0.5 on.
            if (!(keyData.time >= 0.0f) || (!curve.keys.empty() && keyData.time < curve.keys.back().time))
                throw std::invalid_argument(where + ": key times must be ascending from 0");
            curve.keys.push_back({keyData.time, ParseValue(curve.property, keyData.value, where)});
        }
        clip->_length = std::max(clip->_length, curve.keys.back().time);
        clip->_curves.push_back(std::move(curve));
    }
    // A given length wins even over a later key; otherwise the latest key of all the curves sets
    // it, so curves ending at 0.2 and 0.5 give 0.5.
    if (data.length > 0.0f) clip->_length = data.length;
    return clip;
}

// Looks for the first key later than `time` and blends towards it from the key before: keys of 1
// at 0 and 1.3 at 0.2, read at 0.1, give share 0.5 and value 1.15. Rotations blend as plain
// numbers too, so 350 to 10 degrees passes through 180, not through 0.
std::array<float, 4> AnimationClip::Evaluate(const Curve& curve, float time) const {
    const auto& keys = curve.keys;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end() || curve.property == Property::Active) return std::prev(after)->value;
    const Key& from = *std::prev(after);
    // Here from.time <= time < after->time, so the divisor is above zero even when the curve has
    // keys at equal times.
    const float share = (time - from.time) / (after->time - from.time);
    std::array<float, 4> value{};
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = from.value[i] + (after->value[i] - from.value[i]) * share;
    return value;
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    for (const Curve& curve : _curves) {
        SceneObject* target = curve.path.empty() ? &root : root.FindChild(curve.path);
        if (!target) {
            Report(curve, "names no object under " + root.GetName());
            continue;
        }
        Apply(curve, *target, Evaluate(curve, time));
    }
}

void AnimationClip::Apply(const Curve& curve, SceneObject& target, const std::array<float, 4>& value) const {
    Transform& transform = target.GetTransform();
    switch (curve.property) {
    case Property::Position:
        transform.SetLocalPosition({value[0], value[1], value[2]});
        return;
    case Property::Rotation:
        transform.SetLocalEulerAngles({value[0], value[1], value[2]});
        return;
    case Property::Scale:
        transform.SetLocalScale({value[0], value[1], value[2]});
        return;
    case Property::Active:
        target.SetActive(value[0] != 0.0f);
        return;
    case Property::Colour:
    case Property::Alpha:
        break;
    }
    // Only alpha looks for a canvas group. A colour also writes the alpha of the graphic or
    // sprite, so on an object without a group an alpha curve must come later in the clip than a
    // colour curve to keep its effect.
    const bool alpha = curve.property == Property::Alpha;
    if (auto* group = alpha ? target.GetComponent<CanvasGroup>() : nullptr) {
        group->SetAlpha(value[0]);
    } else if (auto* graphic = target.GetComponent<Graphic>()) {
        if (alpha)
            graphic->SetAlpha(value[0]);
        else
            graphic->SetColour({value[0], value[1], value[2], value[3]});
    } else if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
        // An alpha curve starts from the sprite's current colour, so that its red, green and blue
        // survive the SetColour below.
        Colour colour = alpha ? sprite->GetColour() : Colour{value[0], value[1], value[2], value[3]};
        if (alpha) colour.a = value[0];
        sprite->SetColour(colour);
    } else {
        Report(curve, alpha ? "has no canvas group, UI graphic or sprite renderer for its alpha"
                            : "has no UI graphic or sprite renderer for its colour");
    }
}

void AnimationClip::Report(const Curve& curve, const std::string& what) const {
    // The flag lives in the clip, which animators share, so the first failure silences this curve
    // for all of them; otherwise each Sample would log it again.
    if (std::exchange(curve.reported, true)) return;
    Log::Warning("Animation clip \"" + _name + "\": \"" + curve.path + "\" " + what);
}

} // namespace Engine
