#pragma once
// An audio manager over the scripted audio engine at full volumes, for tests that hear which sounds a
// world object plays.

#include <string>
#include <vector>

#include "core/ports/IVolumeSettings.h"
#include "core/services/AudioManager.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/scene/SceneObject.h"

namespace WorldTests {

class SoundRig {
public:
    struct FullVolumes : Quillmere::IVolumeSettings {
        float GetMusicVolume() const override { return 1.0f; }
        float GetSFXVolume() const override { return 1.0f; }
        float GetBirdVolume() const override { return 1.0f; }
        float GetAmbienceVolume() const override { return 1.0f; }
    };

    // Call inside the test's frame fixture (the manager is a scene object's component).
    Quillmere::AudioManager& Make() {
        audio = Engine::SceneObject::Create("AudioManager")->AddComponent<Quillmere::AudioManager>();
        audio->Initialise(engine, volumes);
        return *audio;
    }
    // The event paths started so far, in order, each as often as it was started.
    std::vector<std::string> Played() const { return engine.StartedPaths(); }

    Engine::ScriptedAudioEngine engine;
    FullVolumes volumes;
    Quillmere::AudioManager* audio = nullptr;
};

} // namespace WorldTests
