#pragma once
// The pinned timers with a row of step icons that the status panels of guests and plants put over
// their entity. Implemented by the effects' timers (the image timer of EffectsManager); test double:
// the recording timers of tests/ui/hud/StatusFixture.h. A timer is held by its id, which stops
// answering once the timer is destroyed by anyone (the photo mode's RemoveEffects among them).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class IStatusTimers {
public:
    using TimerId = std::uint64_t; // 0 is no timer

    // What the timer shows, asked by the timer every frame.
    struct Frame {
        std::vector<bool> completedSteps;
        std::int32_t currentStep = 0;
        float fillAmount = 0.0f;
        std::string text;
    };

    virtual ~IStatusTimers() = default;

    // A new timer pinned over `pin`, `offset` canvas units away from it.
    virtual TimerId Create(Engine::Transform& pin, Engine::Vec2 offset, std::function<Frame()> update) = 0;
    // False for 0 and once the timer is gone.
    virtual bool Exists(TimerId timer) const = 0;
    // The icon row: one icon per id, in order; a step's tick (successful) or cross.
    virtual void SetHappinessImages(TimerId timer, const std::vector<std::string>& items) = 0;
    virtual void SetHappinessStepComplete(TimerId timer, bool successful, std::int32_t step) = 0;
    // Shown for that long, restarting a show under way; hidden at once; destroyed.
    virtual void ShowForDuration(TimerId timer, float seconds) = 0;
    virtual void HideInstant(TimerId timer) = 0;
    virtual void Destroy(TimerId timer) = 0;
};

} // namespace Quillmere
