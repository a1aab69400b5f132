#pragma once
// The base of per-object audio agents: an agent is set up from a definition record and plays that
// object's sounds through the audio manager.

#include "core/services/AudioManager.h"
#include "engine/scene/Component.h"

namespace Quillmere {

struct BaseDataItem;

class AudioAgentBase : public Engine::Component {
public:
    void Initialise(AudioManager& audioManager) { _audioManager = &audioManager; }

    virtual void SetupAudio(const BaseDataItem& data) = 0;

protected:
    AudioManager* _audioManager = nullptr;
    bool _audioSetUpSuccess = true;
};

} // namespace Quillmere
