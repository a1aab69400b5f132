/*
 * Ties a list of world particle effects to the HUD's hidden and shown events, once Initialize has
 * subscribed to both.
 */
#include "ui/effects/ParticleEffectManager.h"

#include "ui/effects/ParticleEffect.h"
#include "ui/framework/UIManager.h"

namespace Quillmere {

void ParticleEffectManager::Initialize(UIManager& uiManager) {
    _hidden =
        uiManager.OnHUDHidden.SubscribeScoped([this](bool cameraOpened) { HandleHUDHidden(cameraOpened); });
    _shown = uiManager.OnHUDShown.SubscribeScoped([this] { HandleHUDShown(); });
    Enabled = true;
}

void ParticleEffectManager::Add(ParticleEffect& effect) {
    // Adding the same effect twice makes it play and stop twice; nothing plays until the next HUD
    // shown event.
    _particleEffects.emplace_back(&effect);
}

void ParticleEffectManager::HandleHUDShown() {
    Enabled = true;
    for (const auto& effect : _particleEffects)
        if (effect) effect->PlayParticleEffect(0.0f, 0.0f);
}

void ParticleEffectManager::HandleHUDHidden(bool cameraOpened) {
    // A hide for another reason leaves the effects and Enabled as they are.
    if (!cameraOpened) return;
    Enabled = false;
    for (const auto& effect : _particleEffects)
        if (effect) effect->StopParticle(true);
}

} // namespace Quillmere
