#pragma once
// Per-animation sound offsets (seconds) for the three bird rig variants "A", "B" and "C", keyed by
// state name and variant ("Singing_A"). Data for the authored animations, built on creation.

#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace Quillmere {

class BirdAudioShims : public Engine::Component {
public:
    using Offsets = std::map<std::string, float>;

    void SetUpAudioShims();
    const std::map<std::string, Offsets>& GetAudioShims() const { return _audioShimsDict; }

protected:
    void Awake() override { SetUpAudioShims(); }

private:
    std::map<std::string, Offsets> _audioShimsDict;
};

} // namespace Quillmere
