#pragma once
// A sound an object carries: the location of an authored audio event ("BirdSFX/BirdSFX_WingFlap") and
// a volume factor. It opens no sound device of its own; the game plays it through its audio path, so
// an object with sources works the same with or without a device.

#include <string>

#include "engine/scene/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    std::string Clip;    // the event's location; empty: nothing to play
    float Volume = 1.0f; // factor on the group's volume
};

} // namespace Engine
