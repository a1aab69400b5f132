/*
 * Keeps an owner number, the last channel and the volume, and passes them to the shared channels,
 * which decide whether the request still applies.
 */
#include "engine/window/MixerEventInstance.h"

namespace Engine {

// The owner number comes from the member _channels, which must stay declared before _owner.
MixerEventInstance::MixerEventInstance(std::string eventPath, std::shared_ptr<MixerChannels> channels,
                                       Mix_Chunk* chunk, bool loop)
    : _path(std::move(eventPath)), _channels(std::move(channels)), _chunk(chunk), _loop(loop),
      _owner(_channels->NewOwner()) {}

void MixerEventInstance::Start() {
    if (_chunk) _channel = _channels->Play(_owner, _channel, *_chunk, _loop, _volume);
}

void MixerEventInstance::StopAllowFadeOut() {
    _channels->FadeOut(_owner, _channel);
}

void MixerEventInstance::SetVolume(float volume) {
    // Kept even when no channel is held, so the next Start uses it.
    _volume = volume;
    _channels->SetVolume(_owner, _channel, volume);
}

bool MixerEventInstance::GetPlaybackState(AudioPlaybackState& state) const {
    state = _channels->State(_owner, _channel);
    return true;
}

} // namespace Engine
