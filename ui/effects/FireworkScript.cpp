/*
 * Each enabling retries the lookup until a particle system is found; without one nothing plays.
 */
#include "ui/effects/FireworkScript.h"

#include "engine/render/ParticleSystem.h"

namespace Quillmere {

void FireworkScript::OnEnable() {
    if (!_particleSystem) _particleSystem = GetComponent<Engine::ParticleSystem>();
    if (_particleSystem) _particleSystem->Play();
}

} // namespace Quillmere
