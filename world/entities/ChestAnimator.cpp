/*
 * Passes an opening request to the animator and waits for the clip's message before telling
 * listeners and playing the glow. A missing animator or glow is tolerated.
 */
#include "world/entities/ChestAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

ChestAnimator::ChestAnimator() {
    RegisterMessage(ChestOpenMessage, [this](std::string_view) { ChestOpen(); });
}

void ChestAnimator::Awake() {
    _animator = GetComponent<Engine::Animator>();
    _openHash = Engine::Animator::StringToHash(OpenTrigger);
    Engine::SceneObject* glow = GetSceneObject().FindChild(GlowEffectPath);
    _effect = glow ? glow->GetComponent<Engine::ParticleSystem>() : nullptr;
}

void ChestAnimator::OpenChest() {
    if (_animator) _animator->SetTrigger(_openHash);
}

void ChestAnimator::ChestOpen() {
    // Listeners are told whether or not the model has a glow.
    OnChestOpen.Raise();
    if (_effect) _effect->Play();
}

} // namespace Quillmere
