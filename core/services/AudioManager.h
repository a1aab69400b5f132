#pragma once
// All sound: plays audio-engine events ("event:/" + location) in four volume groups, with optional
// parameters, a 0.2-second repeat window, damping of birds outside the camera's focus, live volume
// changes, and the start of the music and the ambience. One component per scene; the state below is
// shared by all of them and kept across scene loads. Routines run on the instance that started them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ports/IVolumeSettings.h"
#include "core/services/AudioTypes.h"
#include "engine/base/Vec3.h"
#include "engine/device/IAudioEngine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Quillmere {

struct BirdData;

class AudioManager : public Engine::Component {
public:
    using Instance = std::shared_ptr<Engine::IAudioEventInstance>;

    // Injected: copies the user volumes from the settings.
    void Initialise(Engine::IAudioEngine& audioEngine, IVolumeSettings& volumeSettings);

    // Playing. `parameters` and `loadedInstance` may be null; without an instance a new one is made.
    // Errors are logged as warnings; the caller is never told.
    void PlayAudioClipOneShot(const std::string& audioLoc, AudioGlobalClipTypes globalClipType,
                              AudioParametersPtr parameters = nullptr, Instance loadedInstance = nullptr);
    // `parameters` must hold "forceVolume" and calls need `birdData` (std::invalid_argument otherwise).
    // `position` is not used.
    void PlayBirdSoundOneShot(const BirdData* birdData, const std::string& birdTreeSlotID,
                              AudioBirdClips clipType, Engine::Vec3 position, AudioParametersPtr parameters);

    // The location of a bird's sound: "BirdCalls/" + the species' audio file name for calls (which need
    // `birdData`), "BirdSFX/BirdSFX_" + the kind's name for the others.
    static std::string BirdSoundLocation(const BirdData* birdData, AudioBirdClips clipType);

    // Instances. CreateEvent logs and answers null when the engine has no such event.
    Instance CreateEvent(const std::string& audioLoc);
    static bool IsStillPlaying(const Instance& instance); // only the "playing" state counts
    static void StopIfPlaying(const Instance& instance);  // lets the authored fade-out run

    // Volumes: stores the group's user volume and re-applies it to that group's live sounds.
    static void SetGlobalVolumeForClipType(AudioGlobalClipTypes globalClipType, float valueChange);
    static float GetGlobalVolumeForClipType(AudioGlobalClipTypes globalClipType);

    // The camera's focus: birds in other tree slots are damped.
    static void ZoomInOnEntity(const std::string& treeSlotID);
    static void ZoomOutFromEntity();

    // Music in the login scene, ambience in the main scene (the music goes on).
    void StartGameLoginAudio();
    void StartGameMainAudio();

    // Fades out, waits, fades back in (seconds).
    Engine::Routine TemporaryFadeOutAndIn(Instance instance, float fadeOutTime, float fadeInTime,
                                          float waitTime, AudioGlobalClipTypes globalClipType);

    // The shared state back to its initial values; also run by every frame-loop reset, so that no test
    // inherits another's.
    static void ResetSharedState();

protected:
    void OnDisable() override;

private:
    struct LiveSound {
        Instance instance;
        AudioParametersPtr parameters;
    };
    using LiveTable = std::vector<LiveSound>;
    struct SharedState {
        Instance bkgMusicEvent;
        Instance ambMusicEvent;
        float GlobalBird_Volume = 1.0f;
        float GlobalAmbience_Volume = 1.0f;
        float GlobalMusic_Volume = 1.0f;
        float GlobalEffects_Volume = 1.0f;
        LiveTable _currMusicEvents, _currAmbientEvents, _currSFXEvents, _currBirdEvents;
        std::vector<std::pair<std::string, Instance>> _birdCallAudioEvents; // bird id -> call instance
        std::vector<std::pair<std::string, Instance>> _birdSFXAudioEvents;  // location -> instance
        std::string _focusTreeSlotID;                                       // empty: no focus
        std::optional<std::string> _duplicateAudioCheck;                    // the location in the window
    };
    static constexpr float _GlobalVolume = 0.8f;
    static constexpr float _distantBirdsAudioDampner = 0.1f;
    static constexpr float _duplicateAudioWaitTime = 0.2f;

    Instance PlayAudioClipEvent(const std::string& audioLoc, Instance loadedInstance);
    static void SetVolume(const Instance& instance, AudioGlobalClipTypes globalClipType,
                          const AudioParameters* parameters);
    static float VolumeFor(AudioGlobalClipTypes globalClipType, const AudioParameters* parameters);
    static LiveTable* GetCurrPlayingAudioTypeDictionary(AudioGlobalClipTypes globalClipType);
    static void AddCurrentAudioClipIntoTempDictionary(const Instance& instance,
                                                      AudioGlobalClipTypes globalClipType,
                                                      AudioParametersPtr parameters);
    static void CheckToAdjustCurrPlayingAudio(AudioGlobalClipTypes globalClipType);
    static float GetCurrVolumeForCurrInstance(const Instance& instance, AudioGlobalClipTypes globalClipType);

    Engine::Routine PlayAudioClipAfterDelay(std::string audioLoc, AudioGlobalClipTypes globalClipType,
                                            AudioParametersPtr parameters, Instance loadedInstance);
    Engine::Routine EnumDuplicateAudioWait(std::string audioLoc);
    Engine::Routine AudioFadeIn(Instance instance, float fadeTime, AudioGlobalClipTypes globalClipType);
    Engine::Routine AudioFadeOut(Instance instance, float fadeTime);

    static SharedState& Shared();

    Engine::IAudioEngine* _audioEngine = nullptr;
    IVolumeSettings* _settingsManager = nullptr;
    std::optional<std::string> _openWindow; // the repeat window this instance's routine will close
};

} // namespace Quillmere
