/*
 * Plays one-shot sounds as audio-engine events and keeps their volume in step with the player's
 * settings. A request passes the start-of-level and delay checks, then the repeat window, then
 * gets an instance that is started, entered in its group's live table and given its volume; fades
 * follow as routines. Bird sounds enter through their own method, which damps them and reuses
 * cached instances before joining that path. Volumes, tables, caches and focus are static, but the
 * engine pointer belongs to each component, so Initialise must run before a component can create
 * events.
 */
#include "core/services/AudioManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/data/BirdData.h"
#include "engine/base/Log.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"

namespace Quillmere {
namespace {

constexpr const char* kEventPrefix = "event:/";

const char* BirdClipName(AudioBirdClips clip) {
    switch (clip) {
    case AudioBirdClips::Calls:
        return "Calls";
    case AudioBirdClips::Feathers:
        return "Feathers";
    case AudioBirdClips::FeathersQuiet:
        return "FeathersQuiet";
    case AudioBirdClips::WingFlap:
        return "WingFlap";
    case AudioBirdClips::WingFlapQuiet:
        return "WingFlapQuiet";
    case AudioBirdClips::Eat:
        return "Eat";
    }
    return "";
}

void WarnUnhandled(const char* what, const std::string& audioLoc, const std::exception& error) {
    Engine::Log::Warning(std::string("Unhandled error while attempting to play ") + what + " " + audioLoc +
                         "\n" + error.what());
}

// Null stands for both "no parameters" and "not in the map", so callers can tell a missing value
// from one that is set to 0.
const float* Find(const AudioParameters* parameters, const char* name) {
    if (!parameters) return nullptr;
    auto found = parameters->find(name);
    return found == parameters->end() ? nullptr : &found->second;
}

// The pointer leads into the vector and is invalid after the next insertion; callers copy the
// instance out at once.
AudioManager::Instance* FindCached(std::vector<std::pair<std::string, AudioManager::Instance>>& cache,
                                   const std::string& key) {
    for (auto& [cachedKey, instance] : cache) {
        if (cachedKey == key) return &instance;
    }
    return nullptr;
}

} // namespace

AudioManager::SharedState& AudioManager::Shared() {
    // The state is declared before the subscription and so destroyed after it, which keeps the
    // reset callback from outliving what it writes to. The registration happens once, on the first
    // call.
    static SharedState state;
    static const Engine::Subscription reset = Engine::FrameLoop::Register(
        Engine::FrameStage::Update, [] {}, [] { state = SharedState{}; });
    return state;
}

void AudioManager::ResetSharedState() {
    Shared() = SharedState{};
}

void AudioManager::Initialise(Engine::IAudioEngine& audioEngine, IVolumeSettings& volumeSettings) {
    _audioEngine = &audioEngine;
    _settingsManager = &volumeSettings;
    // Writes the four volumes directly, without touching sounds already playing;
    // SetGlobalVolumeForClipType is the way to change those too.
    SharedState& shared = Shared();
    shared.GlobalAmbience_Volume = volumeSettings.GetAmbienceVolume();
    shared.GlobalBird_Volume = volumeSettings.GetBirdVolume();
    shared.GlobalEffects_Volume = volumeSettings.GetSFXVolume();
    shared.GlobalMusic_Volume = volumeSettings.GetMusicVolume();
}

// ---- playing ----

void AudioManager::PlayAudioClipOneShot(const std::string& audioLoc, AudioGlobalClipTypes globalClipType,
                                        AudioParametersPtr parameters, Instance loadedInstance) {
    if (parameters) {
        const float* notOnStart = Find(parameters.get(), "notonstart");
        // Drops the sound altogether, rather than postponing it, during the first two seconds
        // after a level load.
        if (notOnStart && *notOnStart > 0.0f && Engine::Time::timeSinceLevelLoad() < 2.0f) return;
        const float* delay = Find(parameters.get(), "delay");
        // A delayed request leaves before the repeat check, so its window opens when the sound is
        // due and not when it was asked for.
        if (delay && *delay > 0.0f) {
            StartRoutine(PlayAudioClipAfterDelay(audioLoc, globalClipType, parameters, loadedInstance));
            return;
        }
    }
    try {
        SharedState& shared = Shared();
        // The window remembers a single location. An empty optional equals no string, so with no
        // window open nothing is held back.
        if (shared._duplicateAudioCheck == audioLoc) return;
        StartRoutine(EnumDuplicateAudioWait(audioLoc));

        Instance instance = PlayAudioClipEvent(audioLoc, std::move(loadedInstance));
        if (!instance) {
            Engine::Log::Warning("Null event returned when trying to play " + audioLoc + " OneShot");
            return;
        }
        // Must come before the fade-in, which looks the instance up in this table to find the
        // volume it should climb to.
        AddCurrentAudioClipIntoTempDictionary(instance, globalClipType, parameters);
        SetVolume(instance, globalClipType, parameters.get());
        if (const float* fadeIn = Find(parameters.get(), "fadeIn")) {
            StartRoutine(AudioFadeIn(instance, *fadeIn, globalClipType));
        }
        if (const float* fadeOut = Find(parameters.get(), "fadeOut"))
            StartRoutine(AudioFadeOut(instance, *fadeOut));
    } catch (const std::exception& error) {
        WarnUnhandled("Oneshot event", audioLoc, error);
    }
}

void AudioManager::PlayBirdSoundOneShot(const BirdData* birdData, const std::string& birdTreeSlotID,
                                        AudioBirdClips clipType, Engine::Vec3 position,
                                        AudioParametersPtr parameters) {
    (void)position;
    // These two checks stand outside the try block, so misuse reaches the caller as an exception,
    // while playback errors further down are only logged.
    if (!parameters || !parameters->contains("forceVolume")) {
        throw std::invalid_argument("A bird sound needs the \"forceVolume\" parameter");
    }
    if (clipType == AudioBirdClips::Calls && !birdData)
        throw std::invalid_argument("A bird call needs the bird's data");
    SharedState& shared = Shared();
    // With no focus set, every bird counts as distant. A "forceVolume" of 0.5 becomes 0.05 here.
    // The value is changed in the shared map itself, which the live table also keeps, so later
    // volume changes still apply the damping.
    if (shared._focusTreeSlotID.empty() || birdTreeSlotID != shared._focusTreeSlotID) {
        (*parameters)["forceVolume"] *= _distantBirdsAudioDampner;
    }
    std::string audioLoc;
    try {
        Instance instance;
        audioLoc = BirdSoundLocation(birdData, clipType);
        if (clipType == AudioBirdClips::Calls) {
            // Calls are cached by bird id, so birds of the same id share one instance. A failed
            // creation is not cached, and the next call tries again.
            if (Instance* cached = FindCached(shared._birdCallAudioEvents, birdData->id)) {
                instance = *cached;
            } else if ((instance = CreateEvent(audioLoc))) {
                shared._birdCallAudioEvents.emplace_back(birdData->id, instance);
            }
            // A bird's call never overlaps itself.
            if (IsStillPlaying(instance)) return;
        } else {
            // The other sounds are cached by location, which does not depend on the bird: all
            // birds share one instance per kind of sound, and playing it again restarts it.
            if (Instance* cached = FindCached(shared._birdSFXAudioEvents, audioLoc)) {
                instance = *cached;
            } else if ((instance = CreateEvent(audioLoc))) {
                shared._birdSFXAudioEvents.emplace_back(audioLoc, instance);
            }
        }
        PlayAudioClipOneShot(audioLoc, AudioGlobalClipTypes::Birds, parameters, instance);
    } catch (const std::exception& error) {
        WarnUnhandled("event", audioLoc, error);
    }
}

std::string AudioManager::BirdSoundLocation(const BirdData* birdData, AudioBirdClips clipType) {
    if (clipType == AudioBirdClips::Calls) return "BirdCalls/" + birdData->AudioFilename;
    return std::string("BirdSFX/BirdSFX_") + BirdClipName(clipType);
}

AudioManager::Instance AudioManager::PlayAudioClipEvent(const std::string& audioLoc,
                                                        Instance loadedInstance) {
    try {
        Instance instance = loadedInstance ? std::move(loadedInstance) : CreateEvent(audioLoc);
        if (!instance) return nullptr;
        // A cached instance may still be sounding from its last use, so it is stopped before being
        // started again.
        StopIfPlaying(instance);
        instance->Start();
        return instance;
    } catch (const std::exception& error) {
        WarnUnhandled("event", audioLoc, error);
        return nullptr;
    }
}

// ---- instances ----

AudioManager::Instance AudioManager::CreateEvent(const std::string& audioLoc) {
    try {
        if (!_audioEngine)
            throw std::logic_error("the audio manager has no audio engine; it must be injected");
        // The prefix is added only here, so locations elsewhere, including cache keys and the
        // repeat window, are written without it.
        return _audioEngine->CreateInstance(kEventPrefix + audioLoc);
    } catch (const std::exception& error) {
        WarnUnhandled("event", audioLoc, error);
        return nullptr;
    }
}

bool AudioManager::IsStillPlaying(const Instance& instance) {
    // Null is accepted and counts as not playing. StopIfPlaying relies on this when no music or
    // ambience has been started yet. A state query that fails gives the same answer.
    if (!instance) return false;
    Engine::AudioPlaybackState state{};
    return instance->GetPlaybackState(state) && state == Engine::AudioPlaybackState::Playing;
}

void AudioManager::StopIfPlaying(const Instance& instance) {
    if (IsStillPlaying(instance)) instance->StopAllowFadeOut();
}

// ---- volumes ----

float AudioManager::GetGlobalVolumeForClipType(AudioGlobalClipTypes globalClipType) {
    const SharedState& shared = Shared();
    switch (globalClipType) {
    case AudioGlobalClipTypes::Music:
        return shared.GlobalMusic_Volume;
    case AudioGlobalClipTypes::SFX:
        return shared.GlobalEffects_Volume;
    case AudioGlobalClipTypes::Birds:
        return shared.GlobalBird_Volume;
    case AudioGlobalClipTypes::Ambience:
        return shared.GlobalAmbience_Volume;
    }
    return 1.0f;
}

void AudioManager::SetGlobalVolumeForClipType(AudioGlobalClipTypes globalClipType, float valueChange) {
    SharedState& shared = Shared();
    switch (globalClipType) {
    case AudioGlobalClipTypes::Music:
        shared.GlobalMusic_Volume = valueChange;
        break;
    case AudioGlobalClipTypes::SFX:
        shared.GlobalEffects_Volume = valueChange;
        break;
    case AudioGlobalClipTypes::Birds:
        shared.GlobalBird_Volume = valueChange;
        break;
    case AudioGlobalClipTypes::Ambience:
        shared.GlobalAmbience_Volume = valueChange;
        break;
    // A value outside the four groups changes nothing and adjusts no live sound.
    default:
        return;
    }
    CheckToAdjustCurrPlayingAudio(globalClipType);
}

float AudioManager::VolumeFor(AudioGlobalClipTypes globalClipType, const AudioParameters* parameters) {
    const float* force = Find(parameters, "forceVolume");
    // Group volume times the sound's own volume times the fixed 0.8. With the group at 0.5 and
    // "forceVolume" at 0.5 the result is 0.2; without "forceVolume" it is 0.4.
    return GetGlobalVolumeForClipType(globalClipType) * (force ? *force : 1.0f) * _GlobalVolume;
}

void AudioManager::SetVolume(const Instance& instance, AudioGlobalClipTypes globalClipType,
                             const AudioParameters* parameters) {
    instance->SetVolume(VolumeFor(globalClipType, parameters));
}

AudioManager::LiveTable*
AudioManager::GetCurrPlayingAudioTypeDictionary(AudioGlobalClipTypes globalClipType) {
    SharedState& shared = Shared();
    switch (globalClipType) {
    case AudioGlobalClipTypes::Music:
        return &shared._currMusicEvents;
    case AudioGlobalClipTypes::SFX:
        return &shared._currSFXEvents;
    case AudioGlobalClipTypes::Birds:
        return &shared._currBirdEvents;
    case AudioGlobalClipTypes::Ambience:
        return &shared._currAmbientEvents;
    }
    return nullptr;
}

// Removes any earlier entry for the same instance before adding it, so a reused instance appears
// once, with its newest parameters. An entry whose state cannot be read is kept, since only a
// confirmed stop removes it. Clean-up happens only when another sound joins the group.
void AudioManager::AddCurrentAudioClipIntoTempDictionary(const Instance& instance,
                                                         AudioGlobalClipTypes globalClipType,
                                                         AudioParametersPtr parameters) {
    LiveTable* table = GetCurrPlayingAudioTypeDictionary(globalClipType);
    if (!table) return;
    // Finished one-shots leave the table here, so it holds what can still be heard and no more.
    std::erase_if(*table, [&](const LiveSound& sound) {
        Engine::AudioPlaybackState state{};
        return sound.instance == instance ||
               (sound.instance->GetPlaybackState(state) && state == Engine::AudioPlaybackState::Stopped);
    });
    table->push_back({instance, std::move(parameters)});
}

void AudioManager::CheckToAdjustCurrPlayingAudio(AudioGlobalClipTypes globalClipType) {
    LiveTable* table = GetCurrPlayingAudioTypeDictionary(globalClipType);
    if (!table) return;
    // Each sound is recomputed from its stored parameters, so its own "forceVolume" survives a
    // change of the group volume.
    for (const LiveSound& sound : *table)
        SetVolume(sound.instance, globalClipType, sound.parameters.get());
}

float AudioManager::GetCurrVolumeForCurrInstance(const Instance& instance,
                                                 AudioGlobalClipTypes globalClipType) {
    LiveTable* table = GetCurrPlayingAudioTypeDictionary(globalClipType);
    // An empty table gives full volume, while an instance missing from a filled table gets the
    // group's volume without a "forceVolume" of its own.
    if (!table || table->empty()) return 1.0f;
    for (const LiveSound& sound : *table) {
        if (sound.instance == instance) return VolumeFor(globalClipType, sound.parameters.get());
    }
    return VolumeFor(globalClipType, nullptr);
}

// ---- focus ----

void AudioManager::ZoomInOnEntity(const std::string& treeSlotID) {
    // An empty id leaves the present focus as it is; ZoomOutFromEntity is the call that clears it.
    if (treeSlotID.empty()) return;
    Shared()._focusTreeSlotID = treeSlotID;
}

void AudioManager::ZoomOutFromEntity() {
    Shared()._focusTreeSlotID.clear();
}

// ---- music and ambience ----

void AudioManager::StartGameLoginAudio() {
    SharedState& shared = Shared();
    // Ambience is stopped as well, because the shared state outlives a scene load and may still
    // hold the main scene's sound.
    StopIfPlaying(shared.ambMusicEvent);
    StopIfPlaying(shared.bkgMusicEvent);
    shared.bkgMusicEvent = CreateEvent("Music/Background Music 1");
    // Needed because a null instance would make PlayAudioClipOneShot try to create an event from
    // the location it is given.
    if (!shared.bkgMusicEvent) return;
    // A delay of 0 fails the "greater than zero" test, so the music starts at once and rises to
    // its volume over two seconds.
    auto parameters = std::make_shared<AudioParameters>(AudioParameters{{"delay", 0.0f}, {"fadeIn", 2.0f}});
    PlayAudioClipOneShot("", AudioGlobalClipTypes::Music, parameters, shared.bkgMusicEvent);
}

void AudioManager::StartGameMainAudio() {
    SharedState& shared = Shared();
    StopIfPlaying(shared.ambMusicEvent);
    shared.ambMusicEvent = CreateEvent("AMB/General Nature Ambience");
    if (!shared.ambMusicEvent) return;
    PlayAudioClipOneShot("", AudioGlobalClipTypes::Ambience, nullptr, shared.ambMusicEvent);
}

// ---- routines ----

Engine::Routine AudioManager::PlayAudioClipAfterDelay(std::string audioLoc,
                                                      AudioGlobalClipTypes globalClipType,
                                                      AudioParametersPtr parameters,
                                                      Instance loadedInstance) {
    co_await Engine::WaitForSeconds{(*parameters)["delay"]};
    (*parameters)["delay"] = 0.0f;
    PlayAudioClipOneShot(audioLoc, globalClipType, parameters, loadedInstance);
}

// Arguments are taken by value because the routine goes on after the caller has returned. If A
// opens a window at 0 s and B at 0.1 s, A's routine clears it at about 0.2 s, leaving B only about
// 0.1 s.
Engine::Routine AudioManager::EnumDuplicateAudioWait(std::string audioLoc) {
    Shared()._duplicateAudioCheck = audioLoc;
    _openWindow = audioLoc;
    co_await Engine::WaitForSeconds{_duplicateAudioWaitTime};
    // Cleared whatever it holds by now: a newer location's window ends early.
    Shared()._duplicateAudioCheck.reset();
    _openWindow.reset();
}

// The routine that would close the window stops with this instance: a sound played just before a scene
// load would otherwise never play again.
void AudioManager::OnDisable() {
    // The comparison leaves the window alone if a different location has taken it since.
    if (_openWindow && Shared()._duplicateAudioCheck == _openWindow) Shared()._duplicateAudioCheck.reset();
    _openWindow.reset();
}

// Climbs by an equal share of the target per second. With a target of 0.8, a fade time of 2 and
// frames of 0.5 s, each frame adds 0.2 and the fourth reaches 0.8. The target is read once, at the
// start. A fade time of zero or less jumps to it on the next frame, and a target of 0 leaves the
// sound silent.
Engine::Routine AudioManager::AudioFadeIn(Instance instance, float fadeTime,
                                          AudioGlobalClipTypes globalClipType) {
    const float target = GetCurrVolumeForCurrInstance(instance, globalClipType);
    float volume = 0.0f;
    instance->SetVolume(volume);
    while (volume < target) {
        co_await Engine::NextFrame{};
        volume = fadeTime > 0.0f ? std::min(volume + target * (Engine::Time::deltaTime() / fadeTime), target)
                                 : target;
        instance->SetVolume(volume);
    }
}

Engine::Routine AudioManager::AudioFadeOut(Instance instance, float fadeTime) {
    // Starts from the instance's present volume, so the fade takes the full time from whatever
    // level it has. Only the volume is lowered; the event is not stopped.
    const float start = instance->GetVolume();
    float volume = start;
    while (volume > 0.0f) {
        co_await Engine::NextFrame{};
        volume =
            fadeTime > 0.0f ? std::max(volume - start * (Engine::Time::deltaTime() / fadeTime), 0.0f) : 0.0f;
        instance->SetVolume(volume);
    }
    co_await Engine::NextFrame{};
}

// The wait is counted from the start of the fade-out, which is not awaited: fading out over 1 s
// with a wait of 3 s leaves about 2 s of silence. Keep `waitTime` at least as long as
// `fadeOutTime`, or both fades set the volume at once.
Engine::Routine AudioManager::TemporaryFadeOutAndIn(Instance instance, float fadeOutTime, float fadeInTime,
                                                    float waitTime, AudioGlobalClipTypes globalClipType) {
    StartRoutine(AudioFadeOut(instance, fadeOutTime));
    co_await Engine::WaitForSeconds{waitTime};
    StartRoutine(AudioFadeIn(instance, fadeInTime, globalClipType));
}

} // namespace Quillmere
