#pragma once
// Named easing curves of the tweens: a normalised time t (0 at the start, 1 at the end) mapped to the
// progress of the tween. Values outside [0, 1] are not clamped. Names as in "easeInOutQuad".

#include <optional>
#include <string_view>

namespace Engine {

enum class EaseType {
    Linear,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
};

class Ease {
public:
    // The easing a tween gets when none is named.
    static constexpr EaseType Default = EaseType::EaseOutExpo;

    static float Evaluate(EaseType type, float t);

    // "linear", "easeInSine" ... "easeInOutBounce"; nothing for an unknown name.
    static std::optional<EaseType> Parse(std::string_view name);
    static std::string_view Name(EaseType type);
};

} // namespace Engine
