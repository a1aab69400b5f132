#pragma once
// The audio engine that is heard, over the SDL mixer: the sound table maps each event path to a sound,
// decoded once when the engine opens; instances play it on the mixer's channels, music and ambience
// looping, one-shots until their sound ends. The volume an instance is given is the level it is heard
// at, changes included while it plays. One engine at a time.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/IAudioEngine.h"
#include "engine/device/SoundTable.h"
#include "engine/window/MixerChannels.h"

namespace Engine {

class MixerAudioEngine : public IAudioEngine {
public:
    // The bytes of a file the table names; nothing when it is missing.
    using FileSource = std::function<std::optional<std::string>(const std::string& file)>;

    // Opening: starts the sound device (the driver SDL_AUDIODRIVER names, if set) and decodes every sound
    // of the table. A file that is missing or cannot be decoded is warned about once per event path, and
    // that event plays nothing. Null, with one warning, when the device cannot be opened.
    static std::unique_ptr<MixerAudioEngine> Open(const SoundTable& table, const FileSource& files);
    ~MixerAudioEngine() override; // closes the device; instances still held play nothing
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    // "event:/" + a path of the table; throws std::runtime_error for any other.
    std::shared_ptr<IAudioEventInstance> CreateInstance(const std::string& eventPath) override;

private:
    struct Sound {
        Mix_Chunk* chunk; // null: nothing to play
        bool loop;
    };

    MixerAudioEngine() = default;
    void Decode(const SoundTable& table, const FileSource& files);

    std::shared_ptr<MixerChannels> _channels;
    std::map<std::string, Sound, std::less<>> _sounds; // by event path
    std::map<std::string, Mix_Chunk*> _decoded;        // by file: each decoded once
};

} // namespace Engine
