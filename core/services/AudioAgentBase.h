#pragma once
// The base of per-object audio agents: an agent is set up from a definition record and plays that
// object's sounds through the audio manager, its own audio sources among them.

#include <cstddef>
#include <vector>

#include "core/services/AudioManager.h"
#include "engine/base/Handle.h"
#include "engine/device/AudioSource.h"
#include "engine/scene/Component.h"

namespace Quillmere {

struct BaseDataItem;

class AudioAgentBase : public Engine::Component {
public:
    void Initialise(AudioManager& audioManager) { _audioManager = &audioManager; }

    virtual void SetupAudio(const BaseDataItem& data) = 0;

    // The sources collected by the last set-up, in the order of the object's components.
    std::size_t GetAudioSourceCount() const { return _audioSources.size(); }
    // Plays source `index` in `group` with its volume as "forceVolume". Plays nothing and answers false
    // for an index without a source, a source that is gone or has no clip, or an agent that was given
    // no audio manager.
    bool PlayAudioSource(std::size_t index, AudioGlobalClipTypes group);

protected:
    // Derived agents call this from SetupAudio: takes the audio sources on the agent's own object.
    void CollectAudioSources();

    AudioManager* _audioManager = nullptr;
    std::vector<Engine::Handle<Engine::AudioSource>> _audioSources;
    bool _audioSetUpSuccess = true;
};

} // namespace Quillmere
