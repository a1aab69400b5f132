#pragma once
// A world particle-system effect that plays after a delay, stops, and on Destroy lets its live
// particles run out before its object goes.

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "world/entities/IDestroyable.h"

namespace Engine {
class ParticleSystem;
}

namespace Quillmere {

class ParticleEffect : public Engine::Component, public IDestroyable {
public:
    // duration is the caller's, not the effect's: the system runs as authored.
    void PlayParticleEffect(float duration, float delay);
    // instant also clears the live particles; otherwise they run out.
    void StopParticle(bool instant);
    void Destroy() override;

protected:
    void Awake() override;

private:
    Engine::Routine PlayAfter(float delay);
    Engine::Routine DestroyWhenDone();

    Engine::ParticleSystem* _particleSystem = nullptr;
};

} // namespace Quillmere
