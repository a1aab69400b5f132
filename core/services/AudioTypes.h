#pragma once
// The kinds of bird sound and the per-sound parameters; the volume groups are AudioGlobalClipTypes.

#include <map>
#include <memory>
#include <string>

#include "core/data/DataEnums.h"

namespace Quillmere {

enum class AudioBirdClips {
    Calls = 0,
    Feathers = 1,
    FeathersQuiet = 2,
    WingFlap = 3,
    WingFlapQuiet = 4,
    Eat = 5
};

// "notonstart", "delay", "fadeIn", "fadeOut", "forceVolume". Shared with the caller, who may read
// the changes made while playing ("delay" set to 0, "forceVolume" damped).
using AudioParameters = std::map<std::string, float>;
using AudioParametersPtr = std::shared_ptr<AudioParameters>;

} // namespace Quillmere
