#pragma once
// The silent audio engine: headless runs and tests, and the game when no sound device opens. Every event
// path is accepted and each instance keeps its volume and playback state, but nothing is heard. A
// started instance counts as playing until it is stopped.

#include "engine/device/IAudioEngine.h"

namespace Engine {

class DesktopAudioEngine : public IAudioEngine {
public:
    std::shared_ptr<IAudioEventInstance> CreateInstance(const std::string& eventPath) override;
};

} // namespace Engine
