#pragma once
// An audio engine for tests: every instance it makes is kept and exposes its state as public fields,
// and chosen event paths fail to be created.

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/IAudioEngine.h"

namespace Engine {

class ScriptedAudioEventInstance : public IAudioEventInstance {
public:
    explicit ScriptedAudioEventInstance(std::string eventPath) : path(std::move(eventPath)) {}

    std::string path;
    int startCount = 0;
    int stopCount = 0;
    float volume = 1.0f;
    AudioPlaybackState state = AudioPlaybackState::Stopped;
    bool failStateQuery = false; // GetPlaybackState answers false
    bool throwOnStart = false;

    const std::string& GetEventPath() const override { return path; }
    void Start() override {
        if (throwOnStart) throw std::runtime_error("scripted start failure");
        ++startCount;
        state = AudioPlaybackState::Playing;
    }
    void StopAllowFadeOut() override {
        ++stopCount;
        state = AudioPlaybackState::Stopping;
    }
    void SetVolume(float value) override { volume = value; }
    float GetVolume() const override { return volume; }
    bool GetPlaybackState(AudioPlaybackState& answer) const override {
        if (failStateQuery) return false;
        answer = state;
        return true;
    }
};

class ScriptedAudioEngine : public IAudioEngine {
public:
    std::vector<std::shared_ptr<ScriptedAudioEventInstance>> created; // in creation order
    std::set<std::string> missingEvents;                              // CreateInstance throws for these

    std::shared_ptr<IAudioEventInstance> CreateInstance(const std::string& eventPath) override {
        if (missingEvents.contains(eventPath)) throw std::runtime_error("event not found: " + eventPath);
        created.push_back(std::make_shared<ScriptedAudioEventInstance>(eventPath));
        return created.back();
    }

    // The instances started at least once, by event path, in creation order.
    std::vector<std::string> StartedPaths() const {
        std::vector<std::string> paths;
        for (const auto& instance : created) {
            for (int i = 0; i < instance->startCount; ++i)
                paths.push_back(instance->path);
        }
        return paths;
    }
};

} // namespace Engine
