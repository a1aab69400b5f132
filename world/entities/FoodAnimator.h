#pragma once
// A food item: sits at a fixed offset on its parent and scales in after a short wait. Nothing in the
// game sets one up yet.

#include "core/data/LegacyDataRecords.h"
#include "world/entities/AnimatorBase.h"

namespace Quillmere {

class FoodAnimator : public AnimatorBase<FoodData> {
public:
    static constexpr const char* RaisedFoodID = "007"; // the one food that sits above the origin
    static constexpr float RaisedOffset = 0.003f;
    static constexpr float LoweredOffset = -0.007f;
    static constexpr float ScaleInWait = 0.5f;
    static constexpr float ScaleInTime = 1.0f;
    static constexpr float MaxScaleInDelay = 0.5f;

    void SetupAnimator(const FoodData& data) override;
    // Scale zero, then after `waitTime` and a random delay a scale-in to the food's scale.
    Engine::Routine ScaleInFood(FoodData data, float waitTime);

    Engine::Routine PlayRandomAnimation(float) override { return WaitOneFrame(); }
    Engine::Routine PlayAnimation(int, float) override { return WaitOneFrame(); }
};

} // namespace Quillmere
