#pragma once
// Plays the particle system of its object whenever the object becomes active.

#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
}

namespace Quillmere {

class FireworkScript : public Engine::Component {
protected:
    void OnEnable() override;

private:
    Engine::ParticleSystem* _particleSystem = nullptr; // on the same object, found on first use
};

} // namespace Quillmere
