/*
 * Opens the sound device, decodes the table's files into chunks and hands out instances that point
 * at them. The engine owns the chunks, but it shares the channels object with its instances, which
 * may outlive it. The channels object is therefore the gate: once closed it refuses to play, so a
 * surviving instance does not reach a freed chunk.
 */
#include "engine/window/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/window/MixerEventInstance.h"

namespace Engine {
namespace {

constexpr std::string_view kEventPrefix = "event:/";
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kSamplesPerBuffer = 1024;

} // namespace

std::unique_ptr<MixerAudioEngine> MixerAudioEngine::Open(const SoundTable& table, const FileSource& files) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("There is no sound: the sound device cannot be opened (") + SDL_GetError() +
                     ")");
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kSamplesPerBuffer) != 0) {
        Log::Warning(std::string("There is no sound: the sound device cannot be opened (") + Mix_GetError() +
                     ")");
        // SDL counts subsystem starts, so the one made above is given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioEngine> engine(new MixerAudioEngine());
    engine->_channels = std::make_shared<MixerChannels>();
    engine->Decode(table, files);
    return engine;
}

void MixerAudioEngine::Decode(const SoundTable& table, const FileSource& files) {
    for (const SoundTable::Entry& entry : table.Entries()) {
        // Entries sharing a file share one chunk. A failed file stays as null, so it is not tried
        // again, though each entry using it still warns.
        auto [at, fresh] = _decoded.try_emplace(entry.file, nullptr);
        if (fresh) {
            if (auto bytes = files(entry.file)) {
                SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                // The 1 lets the mixer close the source. Decoding finishes here, while the bytes
                // are still alive.
                at->second = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
            }
        }
        if (!at->second) {
            Log::Warning("The sound " + entry.path + " plays nothing: its file " + entry.file +
                         " is missing or cannot be decoded");
        }
        // When a path occurs twice, the first entry stays.
        _sounds.emplace(entry.path, Sound{at->second, entry.loop});
    }
}

MixerAudioEngine::~MixerAudioEngine() {
    // Channels stop before the chunks go, because a playing channel still reads its chunk.
    _channels->Close();
    for (auto& [file, chunk] : _decoded) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<IAudioEventInstance> MixerAudioEngine::CreateInstance(const std::string& eventPath) {
    // "event:/music/theme" is looked up as "music/theme".
    const std::string_view path =
        eventPath.starts_with(kEventPrefix) ? std::string_view(eventPath).substr(kEventPrefix.size()) : "";
    auto found = _sounds.find(path);
    if (found == _sounds.end()) throw std::runtime_error("the sound table has no event " + eventPath);
    return std::make_shared<MixerEventInstance>(eventPath, _channels, found->second.chunk,
                                                found->second.loop);
}

} // namespace Engine
