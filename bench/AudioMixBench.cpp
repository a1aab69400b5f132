// The main thread's share of one frame of sound with 16 one-shots and two loops: the one-shots made and
// started anew each frame, the loops fading (a volume each), every instance's state asked, while the
// mixer mixes them all on its own thread. The game's sound table and packed sounds, decoded when the
// engine opens, on the dummy driver unless SDL_AUDIODRIVER names another (goal: under 0.2 ms a frame).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/device/PackedSoundFiles.h"
#include "engine/device/SoundTable.h"
#include "engine/window/MixerAudioEngine.h"

namespace {

constexpr int kOneShots = 16;

void SoundFrameWithSixteenOneShotsAndTwoLoops(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto table = Engine::SoundTable::Load(ROOSTEL_SOURCE_DIR "/assets/resources/Data/SoundTable.json", error);
    if (!table) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::PackedSoundFiles files(ROOSTEL_CONTENT_DIR "/AssetBundles/Android");
    auto engine =
        Engine::MixerAudioEngine::Open(*table, [&](const std::string& file) { return files.Read(file); });
    if (!engine) {
        state.SkipWithError("no sound device");
        return;
    }
    std::vector<std::string> oneShots;
    for (const auto& entry : table->Entries()) {
        if (!entry.loop && static_cast<int>(oneShots.size()) < kOneShots)
            oneShots.push_back("event:/" + entry.path);
    }
    std::vector<std::shared_ptr<Engine::IAudioEventInstance>> loops = {
        engine->CreateInstance("event:/Music/Background Music 1"),
        engine->CreateInstance("event:/AMB/General Nature Ambience")};
    for (const auto& loop : loops)
        loop->Start();

    float fade = 0.0f;
    Engine::AudioPlaybackState playback{};
    for (auto _ : state) {
        std::vector<std::shared_ptr<Engine::IAudioEventInstance>> playing;
        for (const std::string& path : oneShots) {
            auto instance = engine->CreateInstance(path);
            instance->Start();
            instance->SetVolume(0.64f);
            playing.push_back(std::move(instance));
        }
        fade = fade >= 1.0f ? 0.0f : fade + 1.0f / 120.0f;
        for (const auto& loop : loops)
            loop->SetVolume(fade * 0.64f);
        for (const auto& instance : playing)
            benchmark::DoNotOptimize(instance->GetPlaybackState(playback));
        for (const auto& loop : loops)
            benchmark::DoNotOptimize(loop->GetPlaybackState(playback));
    }
    state.SetItemsProcessed(state.iterations() * (kOneShots + 2));
}

} // namespace

BENCHMARK(SoundFrameWithSixteenOneShotsAndTwoLoops)->Unit(benchmark::kMicrosecond);
