#pragma once
// The scene-wide holder of the birds' sounds, kept across scene loads: the first one started is the
// shared one, and a later one removes its own object.

#include "core/services/IStartable.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class PrioritizedStartManager;

class BirdAudioLibrary : public Engine::Component, public IStartable {
public:
    // Injected: registers for the ordered start at priority 0.
    void Initialise(PrioritizedStartManager& startManager);
    Engine::Routine DoPrioritizedStart() override;

    // The shared holder; none before the first start or once it has gone.
    static BirdAudioLibrary* Instance() { return SharedInstance().Get(); }

private:
    static Engine::Handle<BirdAudioLibrary>& SharedInstance();
};

} // namespace Quillmere
