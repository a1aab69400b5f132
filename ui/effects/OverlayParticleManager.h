#pragma once
// Sprite particles on the interface's overlay canvas, made under the manager and kept in a list until
// each destroys itself.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "world/entities/BasicOverlayParticle.h"

namespace Quillmere {

class OverlayParticle;

class OverlayParticleManager : public Engine::Component {
public:
    void Initialize(BasicOverlayParticle::Factory& basicParticleFactory);

    // A new particle for the caller to animate and destroy; it leaves the list as it goes.
    OverlayParticle& CreateBasicParticle(const std::string& spriteID);
    void RemoveAllParticles();

    const std::vector<OverlayParticle*>& Particles() const { return _particles; }

private:
    BasicOverlayParticle::Factory* _basicParticleFactory = nullptr;
    std::vector<OverlayParticle*> _particles;
};

} // namespace Quillmere
