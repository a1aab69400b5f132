/*
 * Deals a fixed set of mixer channels to owners and checks ownership on each later call. An owner
 * keeps only a channel number, which goes stale when another sound takes that channel, so volume,
 * fade and state requests first pass through Holds.
 */
#include "engine/window/MixerChannels.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerChannels::MixerChannels() {
    Mix_AllocateChannels(kChannels);
}

bool MixerChannels::Holds(Owner owner, int channel) const {
    return _open && owner != 0 && channel >= 0 && channel < kChannels && _channels[channel].owner == owner;
}

// Loops use channels 0 to 3, one-shots 4 to 19. If four busy loops have start numbers 5, 2, 9 and
// 7, channel 1 is taken.
int MixerChannels::Deal(bool loop) const {
    const int first = loop ? 0 : kLoopChannels;
    const int end = loop ? kLoopChannels : kChannels;
    int oldest = first;
    for (int channel = first; channel < end; ++channel) {
        if (!Mix_Playing(channel)) return channel;
        if (_channels[channel].started < _channels[oldest].started) oldest = channel;
    }
    return oldest;
}

int MixerChannels::Play(Owner owner, int channel, Mix_Chunk& chunk, bool loop, float volume) {
    if (!_open) return -1;
    // Restarting on the held channel keeps an instance from sounding twice.
    if (!Holds(owner, channel)) channel = Deal(loop);
    // Halted first, so that a fade-out running there gives the channel back its volume.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) < 0) return -1;
    _channels[channel] = Channel{owner, ++_starts};
    return channel;
}

void MixerChannels::SetVolume(Owner owner, int channel, float volume) {
    if (Holds(owner, channel)) Mix_Volume(channel, MixerVolume(volume));
}

void MixerChannels::FadeOut(Owner owner, int channel) {
    if (Holds(owner, channel) && Mix_Playing(channel)) Mix_FadeOutChannel(channel, kFadeOutMilliseconds);
}

AudioPlaybackState MixerChannels::State(Owner owner, int channel) const {
    // A fading channel still counts as playing, so the fade is checked afterwards.
    if (!Holds(owner, channel) || !Mix_Playing(channel)) return AudioPlaybackState::Stopped;
    return Mix_FadingChannel(channel) == MIX_FADING_OUT ? AudioPlaybackState::Stopping
                                                        : AudioPlaybackState::Playing;
}

void MixerChannels::Close() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    // Holds and Play test this flag first, so later calls no longer reach the mixer.
    _open = false;
}

} // namespace Engine
