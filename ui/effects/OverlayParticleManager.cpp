/*
 * Makes particles through the injected factory and tracks them by pointer without owning their
 * memory. Each one's destruction event takes it off the list. Initialize must come before the
 * first particle, as the factory is used unchecked.
 */
#include "ui/effects/OverlayParticleManager.h"

#include <algorithm>

#include "world/entities/OverlayParticle.h"

namespace Quillmere {

void OverlayParticleManager::Initialize(BasicOverlayParticle::Factory& basicParticleFactory) {
    _basicParticleFactory = &basicParticleFactory;
}

OverlayParticle& OverlayParticleManager::CreateBasicParticle(const std::string& spriteID) {
    OverlayParticle& particle =
        *_basicParticleFactory->Create(GetSceneObject(), spriteID)->ParticleBehaviour();
    _particles.push_back(&particle);
    // Owned by the manager: particles outliving it (destroyed with its object) find no handler.
    particle.OnDestroying.Subscribe(Engine::Handle<Engine::HandleTarget>(this),
                                    [this](IDestroyable& gone) { std::erase(_particles, &gone); });
    return particle;
}

void OverlayParticleManager::RemoveAllParticles() {
    // Iterates over a copy, because each Destroy may erase from the list through the handler
    // above.
    const std::vector<OverlayParticle*> particles = _particles;
    for (OverlayParticle* particle : particles)
        particle->Destroy();
}

} // namespace Quillmere
