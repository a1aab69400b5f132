#pragma once
// The sound device's mixing channels as the audio engine deals them out: a few for loops (music,
// ambience) and a capped number for one-shots. A sound takes a free channel of its kind, or else the one
// of its kind whose sound started longest ago, which is cut off. Each channel remembers the instance that
// played on it last, so an instance whose channel was taken over knows it has stopped. Main thread only;
// closed with the device, after which nothing plays.

#include <array>
#include <cstdint>

#include "engine/device/IAudioEventInstance.h"

struct Mix_Chunk;

namespace Engine {

class MixerChannels {
public:
    using Owner = std::uint64_t; // an instance; 0 is none

    static constexpr int kLoopChannels = 4;
    static constexpr int kOneShotChannels = 16;
    static constexpr int kFadeOutMilliseconds = 200; // a stop's fade-out

    // Allocates the channels on the open device.
    MixerChannels();

    Owner NewOwner() { return ++_lastOwner; }

    // Playing. Starts `chunk` for `owner` at `volume` (0 to 1) on `channel` when the owner still holds it
    // (a restart), else on a channel of its kind; answers the channel, or -1 once closed.
    int Play(Owner owner, int channel, Mix_Chunk& chunk, bool loop, float volume);
    void SetVolume(Owner owner, int channel, float volume);
    void FadeOut(Owner owner, int channel);
    // Playing until its sound has ended, stopping while it fades out, stopped once its channel has
    // another owner or the device is closed.
    AudioPlaybackState State(Owner owner, int channel) const;

    // The device is gone: every channel stops and nothing plays again.
    void Close();

private:
    struct Channel {
        Owner owner = 0;
        std::uint64_t started = 0; // start order
    };
    static constexpr int kChannels = kLoopChannels + kOneShotChannels;

    bool Holds(Owner owner, int channel) const;
    int Deal(bool loop) const;

    std::array<Channel, kChannels> _channels{};
    std::uint64_t _starts = 0;
    Owner _lastOwner = 0;
    bool _open = true;
};

} // namespace Engine
