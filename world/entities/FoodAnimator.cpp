/*
 * Places a food item at its height, hides it at zero scale and grows it in from a routine.
 */
#include "world/entities/FoodAnimator.h"

#include "engine/anim/Tween.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void FoodAnimator::SetupAnimator(const FoodData& data) {
    AnimatorBase::SetupAnimator(data);
    GetTransform().SetLocalPosition({0.0f, data.id == RaisedFoodID ? RaisedOffset : LoweredOffset, 0.0f});
    StartRoutine(ScaleInFood(data, ScaleInWait));
}

// The record is taken by value because the routine resumes after the caller's reference may have
// ended.
Engine::Routine FoodAnimator::ScaleInFood(FoodData data, float waitTime) {
    GetTransform().SetLocalScale({});
    co_await Engine::WaitForSeconds{waitTime};
    Engine::TweenOptions options;
    options.delay = Engine::Random::Range(0.0f, MaxScaleInDelay);
    Engine::Tween::ScaleTo(GetSceneObject(), {data.Scale, data.Scale, data.Scale}, ScaleInTime, options);
}

} // namespace Quillmere
