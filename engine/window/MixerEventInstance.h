#pragma once
// One instance of a sound event on the mixer: it plays its decoded sound on a channel dealt by the
// engine's channels, once or looping as the sound table says. An instance whose sound could not be
// loaded plays nothing and stays stopped.

#include <memory>
#include <string>

#include "engine/device/IAudioEventInstance.h"
#include "engine/window/MixerChannels.h"

namespace Engine {

class MixerEventInstance : public IAudioEventInstance {
public:
    // `chunk` may be null (nothing to play); it lives as long as `channels` are open.
    MixerEventInstance(std::string eventPath, std::shared_ptr<MixerChannels> channels, Mix_Chunk* chunk,
                       bool loop);

    const std::string& GetEventPath() const override { return _path; }
    void Start() override;
    void StopAllowFadeOut() override;
    void SetVolume(float volume) override;
    float GetVolume() const override { return _volume; }
    bool GetPlaybackState(AudioPlaybackState& state) const override;

private:
    std::string _path;
    std::shared_ptr<MixerChannels> _channels;
    Mix_Chunk* _chunk;
    bool _loop;
    MixerChannels::Owner _owner;
    int _channel = -1; // the channel of the last start
    float _volume = 1.0f;
};

} // namespace Engine
