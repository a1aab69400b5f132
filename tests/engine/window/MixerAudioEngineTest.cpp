// The audio engine that is heard, on the disk sound driver: what it writes is what a listener would hear.
// One-shots and loops, a stop's fade, volumes changed while a sound plays, the channel cap, events that
// cannot play and a device that cannot open.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/SoundTable.h"
#include "engine/window/MixerAudioEngine.h"
#include "support/DiskAudio.h"
#include "support/LogCapture.h"
#include "tools/make-placeholder-sounds/PlaceholderSound.h"

namespace {

using Engine::AudioPlaybackState;
using Engine::IAudioEventInstance;
using Engine::MixerAudioEngine;
using Engine::MixerChannels;
using TestSupport::DiskAudio;

// The largest 16-bit sample. Tone peaks near 16,384, so the tests' threshold of a quarter, 8,191,
// is about half of an unchanged tone's peak.
constexpr int kFullScale = 32767;

// A steady tone of `seconds` at half of full scale.
std::string Tone(double seconds) {
    constexpr int kRate = Quillmere::PlaceholderSound::kSampleRate;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) // whole cycles, so that a loop has no seam
        samples[i] = static_cast<std::int16_t>(
            std::lround(0.5 * kFullScale * std::sin(2.0 * std::numbers::pi * 441.0 * i / kRate)));
    return Quillmere::PlaceholderSound::Wav(samples);
}

// SetUp only prepares the table and the file contents. Each test opens the engine itself, which
// lets one of them spoil the driver first.
class MixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto parsed = Engine::SoundTable::Parse(R"({"Sounds": [
            {"path": "SFX/Beep", "file": "effects/Beep.wav", "group": "SFX"},
            {"path": "SFX/Long", "file": "effects/Long.wav", "group": "SFX"},
            {"path": "Music/Theme", "file": "music/Theme.wav", "loop": true, "group": "Music"},
            {"path": "SFX/Broken", "file": "effects/Broken.wav", "group": "SFX"},
            {"path": "SFX/Missing", "file": "effects/Missing.wav", "group": "SFX"}]})",
                                                error);
        ASSERT_TRUE(parsed) << error;
        table = *parsed;
        // Missing.wav is left out on purpose, while Broken.wav is present with bytes that are not
        // a sound: two different ways for a file to fail.
        files = {{"effects/Beep.wav", Tone(0.1)},
                 {"effects/Long.wav", Tone(2.0)},
                 {"music/Theme.wav", Tone(0.1)},
                 {"effects/Broken.wav", "RIFF, but no sound"}};
    }
    void TearDown() override { engine.reset(); }

    // Serves the engine's file requests from the map instead of the disk; nullopt stands for a
    // file that does not exist.
    void Open() {
        engine = MixerAudioEngine::Open(table, [this](const std::string& file) -> std::optional<std::string> {
            auto found = files.find(file);
            if (found == files.end()) return std::nullopt;
            return found->second;
        });
        ASSERT_NE(engine, nullptr);
    }
    // Adds the prefix that the table's paths lack: "SFX/Beep" is asked for as "event:/SFX/Beep".
    std::shared_ptr<IAudioEventInstance> Make(const std::string& path) {
        return engine->CreateInstance("event:/" + path);
    }
    static AudioPlaybackState State(const IAudioEventInstance& instance) {
        // Begins as Starting, a state no test expects, so a query that fails to write its result
        // cannot pass for Stopped or Playing.
        AudioPlaybackState state = AudioPlaybackState::Starting;
        EXPECT_TRUE(instance.GetPlaybackState(state));
        return state;
    }

    TestSupport::LogCapture log;
    DiskAudio audio; // before the engine, so that the device opens on the disk driver
    Engine::SoundTable table;
    std::map<std::string, std::string> files;
    std::unique_ptr<MixerAudioEngine> engine;
};

TEST_F(MixerAudioEngineTest, AOneShotIsHeardAndPlaysUntilItsSoundHasEnded) {
    Open();
    auto beep = Make("SFX/Beep");
    EXPECT_EQ(State(*beep), AudioPlaybackState::Stopped) << "not started";
    beep->Start();
    EXPECT_EQ(State(*beep), AudioPlaybackState::Playing);
    ASSERT_TRUE(DiskAudio::Within([&] { return State(*beep) == AudioPlaybackState::Stopped; }))
        << "a one-shot ends with its sound";
    // The beep is over by now, so this looks back at what was already written, while the next
    // check listens to new output.
    EXPECT_GT(audio.LoudestSince(0), kFullScale / 4);
    EXPECT_EQ(audio.LoudestOfWhatFollows(), 0) << "and nothing is heard after it";

    beep->Start(); // once more, on the same instance
    EXPECT_EQ(State(*beep), AudioPlaybackState::Playing);
}

TEST_F(MixerAudioEngineTest, ALoopGoesOnUntilStoppedAndAStopFadesItOut) {
    Open();
    auto theme = Make("Music/Theme");
    theme->Start();
    EXPECT_GT(audio.LoudestOfWhatFollows(), kFullScale / 4) << "still heard after twice its length";
    EXPECT_EQ(State(*theme), AudioPlaybackState::Playing);

    theme->StopAllowFadeOut();
    // Read straight after the stop, while the fade is still running. The silence check below has
    // to wait for Stopped, or the tail of the fade would count as sound.
    EXPECT_EQ(State(*theme), AudioPlaybackState::Stopping);
    ASSERT_TRUE(DiskAudio::Within([&] { return State(*theme) == AudioPlaybackState::Stopped; }));
    EXPECT_EQ(audio.LoudestOfWhatFollows(), 0);
}

TEST_F(MixerAudioEngineTest, AVolumeChangedWhilePlayingIsHeardAndZeroIsSilence) {
    Open();
    auto theme = Make("Music/Theme");
    theme->Start();
    // The loudness is measured, not assumed, and the quarter volume is compared with it. If full
    // were 16,384, the expected peak would be 4,096, give or take 819.
    const int full = audio.LoudestOfWhatFollows();
    ASSERT_GT(full, kFullScale / 4);
    theme->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(theme->GetVolume(), 0.25f);
    EXPECT_NEAR(audio.LoudestOfWhatFollows(), full / 4, full / 20);
    theme->SetVolume(0.0f);
    EXPECT_EQ(audio.LoudestOfWhatFollows(), 0) << "a volume of 0 is silence";
    EXPECT_EQ(State(*theme), AudioPlaybackState::Playing) << "muted, not stopped";

    auto beep = Make("SFX/Beep");
    beep->SetVolume(0.0f); // before the start: never heard at all
    beep->Start();
    // A muted one-shot still runs to its end. The theme is still playing at volume 0, so the
    // silence checked next covers both sounds.
    ASSERT_TRUE(DiskAudio::Within([&] { return State(*beep) == AudioPlaybackState::Stopped; }));
    EXPECT_EQ(audio.LoudestOfWhatFollows(), 0);
}

TEST_F(MixerAudioEngineTest, BeyondTheCapTheOldestOneShotIsCutOffAndLoopsAreSpared) {
    Open();
    auto theme = Make("Music/Theme");
    theme->Start();
    std::vector<std::shared_ptr<IAudioEventInstance>> shots;
    // Fills every one-shot channel while the theme is playing. The two-second sound keeps the
    // shots from ending by themselves during the checks.
    for (int i = 0; i < MixerChannels::kOneShotChannels; ++i) {
        shots.push_back(Make("SFX/Long"));
        shots.back()->Start();
    }
    // Done while the channels are full: if the restart took a new channel, shots[0] would be cut
    // off and the loop below would find it Stopped. It also leaves shots[0] as the oldest for the
    // next step.
    shots[1]->Start(); // a restart keeps its channel and cuts off no other
    for (const auto& shot : shots)
        EXPECT_EQ(State(*shot), AudioPlaybackState::Playing);

    auto extra = Make("SFX/Long");
    extra->Start();
    EXPECT_EQ(State(*extra), AudioPlaybackState::Playing);
    EXPECT_EQ(State(*shots[0]), AudioPlaybackState::Stopped) << "the oldest makes room";
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_EQ(State(*shots[i]), AudioPlaybackState::Playing) << i;
    EXPECT_EQ(State(*theme), AudioPlaybackState::Playing);
    // A stop that went by the channel number alone would fade out the extra sound, which would
    // then read Stopping.
    shots[0]->StopAllowFadeOut(); // its channel is another's now: that one plays on
    EXPECT_EQ(State(*extra), AudioPlaybackState::Playing);
}

TEST_F(MixerAudioEngineTest, EventsThatCannotPlayAreWarnedAboutOnceAndStaySilent) {
    Open();
    // Taken before any instance is made, so these warnings come from opening alone, in the order
    // of the table.
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "The sound SFX/Broken plays nothing: its file effects/Broken.wav is missing "
                            "or cannot be decoded",
                            "The sound SFX/Missing plays nothing: its file effects/Missing.wav is missing "
                            "or cannot be decoded"}));
    // A path that is not in the table throws when the instance is made, unlike a listed sound with
    // a bad file, which gives an instance that stays silent.
    EXPECT_THROW(Make("SFX/Unknown"), std::runtime_error);
    EXPECT_THROW(engine->CreateInstance("SFX/Beep"), std::runtime_error) << "an event path has its prefix";
    for (const char* path : {"SFX/Broken", "SFX/Missing"}) {
        auto instance = Make(path);
        // Start and SetVolume are accepted without an error, and the state remains Stopped, so a
        // caller needs no special case for a sound that failed to load.
        instance->Start();
        instance->SetVolume(0.5f);
        EXPECT_EQ(State(*instance), AudioPlaybackState::Stopped) << path;
    }
    EXPECT_EQ(audio.LoudestOfWhatFollows(), 0);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), warnings.size()) << "warned at opening only";

    auto beep = Make("SFX/Beep");
    // The instance is shared with the test and outlives the engine. Its calls must then do nothing
    // and its state must read Stopped, even after a Start.
    engine.reset(); // the device closes under an instance still held
    beep->Start();
    beep->StopAllowFadeOut();
    EXPECT_EQ(State(*beep), AudioPlaybackState::Stopped);
}

TEST_F(MixerAudioEngineTest, ADeviceThatCannotOpenIsWarnedAboutOnceAndGivesNoEngine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1); // put back by the disk audio's end
    // Calls the engine's Open directly, since the fixture's own Open requires an engine. The
    // loader finds no file at all, yet a single warning is expected: a failed device must not add
    // one for each of the five sounds.
    auto none = MixerAudioEngine::Open(table, [](const std::string&) { return std::nullopt; });
    EXPECT_EQ(none, nullptr);
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // Only the fixed beginning is compared; the text after the bracket is left free.
    EXPECT_TRUE(warnings[0].starts_with("There is no sound: the sound device cannot be opened ("))
        << warnings[0];
}

} // namespace
