#include "world/birds/BirdAudioLibrary.h"

#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

// A handle, not a pointer: it lets go by itself when its object goes, so nothing outlives a scene
// registry reset.
Engine::Handle<BirdAudioLibrary>& BirdAudioLibrary::SharedInstance() {
    static Engine::Handle<BirdAudioLibrary> instance;
    return instance;
}

void BirdAudioLibrary::Initialise(PrioritizedStartManager& startManager) {
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

Engine::Routine BirdAudioLibrary::DoPrioritizedStart() {
    Engine::Handle<BirdAudioLibrary>& shared = SharedInstance();
    if (shared && shared.Get() != this) {
        Engine::SceneObject::Destroy(&GetSceneObject());
        return {};
    }
    shared = Engine::Handle<BirdAudioLibrary>(this);
    Engine::SceneObject::DontDestroyOnLoad(&GetSceneObject());
    return {};
}

} // namespace Quillmere
