#pragma once
// A chest model's opening: the trigger starts the opening animation, whose clip event marks the
// moment the lid opens. Nothing in the game places a chest yet.

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class ParticleSystem;
} // namespace Engine

namespace Quillmere {

class ChestAnimator : public Engine::Component {
public:
    static constexpr const char* OpenTrigger = "Open";
    static constexpr const char* GlowEffectPath = "GlowEffect";
    static constexpr const char* ChestOpenMessage = "ChestOpen"; // the opening clip's event

    ChestAnimator();

    // Raised by the opening animation's event, never by OpenChest.
    Engine::Event<> OnChestOpen;

    void OpenChest();
    // The clip event's handler: announces the opening and plays the glow.
    void ChestOpen();

protected:
    void Awake() override;

private:
    Engine::Animator* _animator = nullptr;
    int _openHash = 0;
    Engine::ParticleSystem* _effect = nullptr;
};

} // namespace Quillmere
