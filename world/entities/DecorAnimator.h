#pragma once
// A decoration: its material and turn from its record, a scale-in after a short random delay, then a
// slow pulse around its scale for as long as it lives. Nothing in the game sets one up yet.

#include <string_view>

#include "core/data/LegacyDataRecords.h"
#include "world/entities/AnimatorBase.h"

namespace Quillmere {

class DecorAnimator : public AnimatorBase<DecorData> {
public:
    static constexpr const char* MaterialFolder = "DecorMaterials";
    static constexpr float ScaleInTime = 1.0f;
    static constexpr float MaxScaleInDelay = 0.5f;
    static constexpr float PulseTime = 2.0f;
    static constexpr float PulseLow = 0.95f;
    static constexpr float PulseHigh = 1.05f;

    // A material name that is empty or names a path (a separator or "..") is refused with a warning and
    // the material stays as it is; so is a material that cannot be read.
    void SetupAnimator(const DecorData& data) override;
    // After `delay` seconds, forever: down to the low scale, a wait, up to the high scale, a wait.
    Engine::Routine StartPulsation(float delay);

    Engine::Routine PlayRandomAnimation(float) override { return WaitOneFrame(); }
    Engine::Routine PlayAnimation(int, float) override { return WaitOneFrame(); }

    static bool IsPlainMaterialName(std::string_view name);

private:
    void ApplyMaterial(const std::string& matName);

    float _decorScale = 0.0f;
};

} // namespace Quillmere
