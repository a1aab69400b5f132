/*
 * Runs a debris pickup through growing, collectable and shrinking. EnableEntity and DisableEntity
 * first stop a running transition, then either set the end state at once or start Scale, which
 * sets it when done. The enabled flag, the collider and the model's scale are kept in step, so a
 * tap pays only at full size. Interact pays the reward and starts the shrinking itself.
 */
#include "world/entities/DebrisSlotEntity.h"

#include "core/services/AudioManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "shared/extensions/Easing.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsManager.h"

namespace Quillmere {

void DebrisSlotEntity::Initialize(EffectsManager& effectsManager, PlayerManager& playerManager,
                                  AttentionMarkerManager& attentionMarkerManager,
                                  Engine::Optional<AudioManager> audioManager) {
    _effectsManager = &effectsManager;
    _playerManager = &playerManager;
    _attentionMarkerManager = &attentionMarkerManager;
    _audioManager = audioManager.Get();
    Engine::SceneObject& object = GetSceneObject();
    // Only direct children are searched, and the first match wins. The helpers below skip a
    // missing model or collider.
    for (std::size_t i = 0; i < object.GetChildCount() && !model; ++i) {
        if (object.GetChild(i)->GetName() == ModelPath) model = object.GetChild(i);
    }
    collider = object.GetComponent<Engine::SphereCollider>();
    if (!model || !collider)
        Engine::Log::Error(object.GetName() + " needs a \"" + ModelPath + "\" child and a sphere collider");
}

void DebrisSlotEntity::EnableEntity(const QuantityTuple& newReward, bool instant) {
    // A transition left running would later write its own end state over the one set here.
    if (transition) StopRoutine(transition);
    transition = {};
    reward = newReward;
    if (instant) {
        enabled = true;
        SetColliderOn(true);
        inTransition = false;
        SetModelScale(1.0f);
        _attentionMarkerManager->CreateAttentionMarker(GetSceneObject(), AttentionMarkerType::CollectDebris);
        return;
    }
    // Not collectable while growing; Scale switches the pickup and its collider on at the end.
    enabled = false;
    SetColliderOn(false);
    inTransition = true;
    _scalingUp = true;
    transition = StartRoutine(Scale(true));
}

void DebrisSlotEntity::DisableEntity(bool instant) {
    if (transition) StopRoutine(transition);
    transition = {};
    enabled = false;
    SetColliderOn(false);
    if (instant) {
        inTransition = false;
        SetModelScale(0.0f);
        return;
    }
    inTransition = true;
    _scalingUp = false;
    transition = StartRoutine(Scale(false));
}

Engine::Routine DebrisSlotEntity::Scale(bool up) {
    const float end = up ? 1.0f : 0.0f;
    SetModelScale(up ? 0.0f : 1.0f);
    float elapsed = 0.0f;
    while (elapsed < transitionTime) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        const float t = elapsed / transitionTime;
        // Shrinking runs the same curve backwards: a quarter of the way through, it is evaluated
        // at 0.75.
        SetModelScale(Easing::Quartic::InOut(up ? t : 1.0f - t));
    }
    // The last frame can overshoot, for example t = 1.02, so the exact end scale is set here.
    SetModelScale(end);
    inTransition = false;
    SetColliderOn(up);
    enabled = up;
    if (up)
        _attentionMarkerManager->CreateAttentionMarker(GetSceneObject(), AttentionMarkerType::CollectDebris);
}

bool DebrisSlotEntity::Interact() {
    // The id "-" means no reward. A slot that has not been enabled yet starts with it, so its tap
    // is consumed without paying.
    if (!enabled || reward.id == "-") return true;
    _playerManager->AddItem(reward);
    _effectsManager->CreateItemEffect(GetSceneObject(), reward);
    _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
    OnDebrisHarvested.Raise(*this);
    // Cleared only after OnDebrisHarvested, so listeners can still read the reward and still see
    // the slot as holding debris.
    reward = QuantityTuple("-", 0);
    DisableEntity(false);
    if (_audioManager) _audioManager->PlayAudioClipOneShot("SFX/Seed_Harvest", AudioGlobalClipTypes::SFX);
    return true;
}

void DebrisSlotEntity::SetModelScale(float scale) {
    if (model) model->GetTransform().SetLocalScale({scale, scale, scale});
}

void DebrisSlotEntity::SetColliderOn(bool on) {
    if (collider) collider->SetEnabled(on);
}

} // namespace Quillmere
