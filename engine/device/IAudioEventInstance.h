#pragma once
// One playable instance of an authored sound event ("event:/UI/Button_Press"): start it, stop it with
// its authored fade-out, set and read its volume, ask its playback state.

#include <string>

namespace Engine {

enum class AudioPlaybackState { Playing, Sustaining, Stopped, Starting, Stopping };

class IAudioEventInstance {
public:
    virtual ~IAudioEventInstance() = default;

    virtual const std::string& GetEventPath() const = 0;

    // Playing. Starting a playing instance restarts it.
    virtual void Start() = 0;
    virtual void StopAllowFadeOut() = 0; // the authored fade-out runs, then the instance stops

    // Volume: a factor on the authored level, 0 silent.
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;

    // False when the engine cannot answer; `state` is then left alone.
    virtual bool GetPlaybackState(AudioPlaybackState& state) const = 0;
};

} // namespace Engine
