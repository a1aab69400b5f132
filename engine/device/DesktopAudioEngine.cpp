/*
 * Provides audio events that make no sound but keep their path, volume and state, so callers can
 * start, stop and query them as usual.
 */
#include "engine/device/DesktopAudioEngine.h"

#include <stdexcept>

namespace Engine {
namespace {

class SilentEventInstance : public IAudioEventInstance {
public:
    explicit SilentEventInstance(std::string path) : _path(std::move(path)) {}

    const std::string& GetEventPath() const override { return _path; }
    void Start() override { _state = AudioPlaybackState::Playing; }
    // Nothing fades here: the state is Stopped at once.
    void StopAllowFadeOut() override { _state = AudioPlaybackState::Stopped; }
    void SetVolume(float volume) override { _volume = volume; }
    float GetVolume() const override { return _volume; }
    // Always succeeds, and Playing lasts until a stop, since no clip length ends it.
    bool GetPlaybackState(AudioPlaybackState& state) const override {
        state = _state;
        return true;
    }

private:
    std::string _path;
    float _volume = 1.0f;
    AudioPlaybackState _state = AudioPlaybackState::Stopped;
};

} // namespace

std::shared_ptr<IAudioEventInstance> DesktopAudioEngine::CreateInstance(const std::string& eventPath) {
    // An empty path throws, so callers never receive a null instance.
    if (eventPath.empty()) throw std::runtime_error("an audio event needs a path");
    return std::make_shared<SilentEventInstance>(eventPath);
}

} // namespace Engine
