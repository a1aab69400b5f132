#pragma once
// Plays and stops the listed world particle effects with the HUD: shown, they play; hidden for the
// photo camera, they stop and clear so that no sparkle lands in the photo.

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"

namespace Quillmere {

class ParticleEffect;
class UIManager;

class ParticleEffectManager {
public:
    void Initialize(UIManager& uiManager);

    // Effects that go later are passed over.
    void Add(ParticleEffect& effect);

    bool Enabled = false;

private:
    void HandleHUDShown();
    void HandleHUDHidden(bool cameraOpened);

    std::vector<Engine::Handle<ParticleEffect>> _particleEffects;
    Engine::Subscription _shown;
    Engine::Subscription _hidden;
};

} // namespace Quillmere
