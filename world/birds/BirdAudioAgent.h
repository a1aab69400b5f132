#pragma once
// Plays a bird's calls and body sounds through the audio manager, on the bird's visual child
// ("Animator/AudioAgent" below the bird).

#include <optional>

#include "core/data/BirdData.h"
#include "core/services/AudioAgentBase.h"
#include "core/services/AudioTypes.h"

namespace Quillmere {

class BirdAudioAgent : public AudioAgentBase {
public:
    // Keeps the record when it is a bird's; any other record leaves the agent without one.
    void SetupAudio(const BaseDataItem& data) override;
    // Nothing without the bird two levels up (agent, "Animator", bird), a bird record or an audio
    // manager; `parameters` must hold "forceVolume".
    void PlayBirdClip(AudioBirdClips clipType, AudioParametersPtr parameters);

private:
    std::optional<BirdData> _birdData;
};

} // namespace Quillmere
