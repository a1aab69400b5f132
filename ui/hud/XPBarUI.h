#pragma once
// A self-contained experience bar on an image fill: the level as text, the fill as the share of the
// level's bracket (from the total at which the level began to the total that completes it), growing
// after a gain, and a level-up that fills to the end, starts again at 0 and grows into the new level,
// each phase in about a second.

#include <cstdint>

#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Quillmere {

class XPBarUI : public Engine::Component {
public:
    static constexpr float _levelUpAnimationTime = 1.0f; // seconds per level-up phase

    // Experience is given as totals. A bracket of no width counts as full.
    void InitialiseXPBar(std::int32_t currentLevel, std::int32_t currentXP, std::int32_t xpToLevel,
                         std::int32_t previousXPToLevel);
    // Grows the fill by 0.01 a frame up to the new share.
    void AddExperience(std::int32_t currentXPEarned, std::int32_t xpToLevel);
    void LevelUp(std::int32_t newLevel, std::int32_t xpEarnedInNewLevel, std::int32_t totalXPInNewLevel,
                 std::int32_t previousXPToLevel);

    float FillAmount();

private:
    void FindParts();
    // The share of the bracket, clamped to 0..1 as the fill is; 1 for a bracket of no width.
    float Share(std::int32_t experience, std::int32_t xpToLevel) const;
    void SetFill(float fill);
    Engine::Routine GrowTo(float target, float step, bool endOfFrame);
    Engine::Routine LevelUpSequence(std::int32_t newLevel, float target, bool fillAtOnce);

    Engine::Handle<Engine::Text> _levelText;
    Engine::Handle<Engine::Image> _fill;
    std::int32_t _previousXPToLevel = 0;
};

} // namespace Quillmere
