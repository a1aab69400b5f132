/*
 * Plays and stops the particle system found on its own object in Awake, and delays the object's
 * destruction until the particles have finished. Without a particle system, playing and stopping
 * do nothing.
 */
#include "ui/effects/ParticleEffect.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void ParticleEffect::Awake() {
    _particleSystem = GetComponent<Engine::ParticleSystem>();
}

// The first argument is ignored; only the delay counts.
void ParticleEffect::PlayParticleEffect(float, float delay) {
    StartRoutine(PlayAfter(delay));
}

Engine::Routine ParticleEffect::PlayAfter(float delay) {
    co_await Engine::WaitForSeconds{delay};
    if (_particleSystem) _particleSystem->Play();
}

void ParticleEffect::StopParticle(bool instant) {
    if (!_particleSystem) return;
    _particleSystem->Stop(true, instant ? Engine::ParticleStopBehaviour::StopEmittingAndClear
                                        : Engine::ParticleStopBehaviour::StopEmitting);
}

void ParticleEffect::Destroy() {
    StartRoutine(DestroyWhenDone());
}

Engine::Routine ParticleEffect::DestroyWhenDone() {
    // Emission has to stop first, or a looping system would keep the wait below from ending.
    // Particles already out are left to finish.
    StopParticle(false);
    while (_particleSystem && _particleSystem->IsPlaying())
        co_await Engine::NextFrame{};
    Engine::SceneObject::Destroy(&GetSceneObject());
}

} // namespace Quillmere
