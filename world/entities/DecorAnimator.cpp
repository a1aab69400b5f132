/*
 * Sets up a decoration from its record and keeps it pulsing. SetupAnimator applies the material
 * and rotation, shrinks the object to nothing, and starts a delayed scale-in together with the
 * pulse routine. Both use the same random delay, so the pulse begins when the scale-in is due to
 * end.
 */
#include "world/entities/DecorAnimator.h"

#include <memory>

#include "core/content/AssetManager.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

// "Oak" passes, while "a/Oak" and "..Oak" are refused, which keeps the name from leading out of
// the material folder.
bool DecorAnimator::IsPlainMaterialName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

void DecorAnimator::SetupAnimator(const DecorData& data) {
    // Comes first because the warnings in ApplyMaterial read the record's id from Data.
    AnimatorBase::SetupAnimator(data);
    ApplyMaterial(data.MatName);
    _decorScale = data.Scale;
    // Axes absent from the record count as 0: a rotation of {0, 90} becomes (0, 90, 0).
    auto angle = [&](std::size_t axis) { return axis < data.Rotation.size() ? data.Rotation[axis] : 0.0f; };
    GetTransform().SetLocalEulerAngles({angle(0), angle(1), angle(2)});
    const float delay = Engine::Random::Range(0.0f, MaxScaleInDelay);
    GetTransform().SetLocalScale({});
    Engine::TweenOptions options;
    options.delay = delay;
    Engine::Tween::ScaleTo(GetSceneObject(), {_decorScale, _decorScale, _decorScale}, ScaleInTime, options);
    // With a delay of 0.3 s the scale-in ends at 1.3 s, and the pulse starts then.
    StartRoutine(StartPulsation(delay + ScaleInTime));
}

void DecorAnimator::ApplyMaterial(const std::string& matName) {
    if (!IsPlainMaterialName(matName)) {
        Engine::Log::Warning("The decoration " + Data.id + " names no plain material (\"" + matName +
                             "\"): its material stays");
        return;
    }
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (!renderer) return;
    auto material = AssetManager::LoadBuiltInMaterial(std::string(MaterialFolder) + "/" + matName);
    if (!material) {
        Engine::Log::Warning("No decoration material " + matName + ": the material of " + Data.id + " stays");
        return;
    }
    // Each decoration gets its own copy, so changing its material does not alter the loaded one.
    renderer->SetMaterial(std::make_shared<Engine::Material>(*material));
}

Engine::Routine DecorAnimator::StartPulsation(float delay) {
    // A decoration of scale 2 pulses between 1.9 and 2.1.
    const Engine::Vec3 low = Engine::Vec3{1.0f, 1.0f, 1.0f} * (PulseLow * _decorScale);
    const Engine::Vec3 high = Engine::Vec3{1.0f, 1.0f, 1.0f} * (PulseHigh * _decorScale);
    Engine::TweenOptions options;
    options.ease = Engine::EaseType::EaseInOutQuad;
    co_await Engine::WaitForSeconds{delay};
    while (true) {
        Engine::Tween::ScaleTo(GetSceneObject(), low, PulseTime, options);
        // The wait matches the tween's length, so two scale tweens do not compete for the object.
        co_await Engine::WaitForSeconds{PulseTime};
        Engine::Tween::ScaleTo(GetSceneObject(), high, PulseTime, options);
        co_await Engine::WaitForSeconds{PulseTime};
    }
}

} // namespace Quillmere
