// Audio: the repeat window, parameters, the volume arithmetic, bird focus and caches, the music and
// ambience starts, and engine errors.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/BirdData.h"
#include "core/services/AudioManager.h"
#include "engine/device/DesktopAudioEngine.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"

namespace {

using Quillmere::AudioBirdClips;
using Quillmere::AudioGlobalClipTypes;
using Quillmere::AudioManager;
using Quillmere::AudioParameters;

// The fields can be changed by a test, which then calls Initialise again so that the manager takes
// up the new values.
struct Volumes : Quillmere::IVolumeSettings {
    float music = 1.0f, sfx = 1.0f, birds = 1.0f, ambience = 1.0f;
    float GetMusicVolume() const override { return music; }
    float GetSFXVolume() const override { return sfx; }
    float GetBirdVolume() const override { return birds; }
    float GetAmbienceVolume() const override { return ambience; }
};

// The map is shared with the manager, not copied for it. A test that keeps the pointer can
// therefore see what the manager writes back, as with the delay and the damped volume.
std::shared_ptr<AudioParameters> Params(AudioParameters values) {
    return std::make_shared<AudioParameters>(std::move(values));
}

class AudioManagerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Done before the manager exists, so that it starts without a repeat window, focus or
        // cached instance from an earlier test.
        AudioManager::ResetSharedState();
        audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
        audio->Initialise(engine, volumes);
    }
    void TearDown() override {
        AudioManager::ResetSharedState();
        FrameFixture::TearDown();
    }
    // Gives the instance created last, not the one started last: replaying a cached bird sound
    // creates nothing and leaves this unchanged. At least one instance must exist, since back() on
    // an empty vector is undefined.
    std::shared_ptr<Engine::ScriptedAudioEventInstance> Last() const { return engine.created.back(); }

    TestSupport::LogCapture capture;
    Engine::ScriptedAudioEngine engine;
    Volumes volumes;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, TheSameLocationWithinTheRepeatWindowIsDropped) {
    struct Play {
        const char* location;
        int framesBefore; // of 0.05 s each
    };
    struct Case {
        const char* name;
        std::vector<Play> plays;
        std::vector<std::string> heard;
    };
    // Two frames of 0.05 s make 0.1 s, inside the window; five make 0.25 s, outside it. In the
    // third case the two button presses are also just 0.1 s apart, yet both are heard, because the
    // menu sound between them has replaced the remembered location.
    const Case cases[]{
        {"0.1 s apart", {{"UI/Button_Press", 0}, {"UI/Button_Press", 2}}, {"event:/UI/Button_Press"}},
        {"0.25 s apart",
         {{"UI/Button_Press", 0}, {"UI/Button_Press", 5}},
         {"event:/UI/Button_Press", "event:/UI/Button_Press"}},
        {"another location between",
         {{"UI/Button_Press", 0}, {"UI/Close_Menu", 1}, {"UI/Button_Press", 1}},
         {"event:/UI/Button_Press", "event:/UI/Close_Menu", "event:/UI/Button_Press"}},
    };
    for (const Case& c : cases) {
        // The started paths are read from the created instances, so the list is emptied to keep
        // one case's sounds out of the next.
        engine.created.clear();
        RunFrames(10, 0.05f); // every window from the last case has closed
        for (const Play& play : c.plays) {
            RunFrames(play.framesBefore, 0.05f);
            audio->PlayAudioClipOneShot(play.location, AudioGlobalClipTypes::SFX);
        }
        EXPECT_EQ(engine.StartedPaths(), c.heard) << c.name;
    }
}

TEST_F(AudioManagerTest, NotOnStartSkipsSoundsInTheFirstTwoSecondsOfTheScene) {
    // Fifteen default frames of 0.1 s reach 1.5 s, inside the two seconds; ten more reach 2.5 s.
    // The single path at the end also shows that the first request was dropped, not held back
    // until the limit had passed.
    RunFrames(15);
    audio->PlayAudioClipOneShot("SFX/Star", AudioGlobalClipTypes::SFX, Params({{"notonstart", 1.0f}}));
    EXPECT_TRUE(engine.created.empty()) << "1.5 s after the scene loaded";
    RunFrames(10);
    audio->PlayAudioClipOneShot("SFX/Star", AudioGlobalClipTypes::SFX, Params({{"notonstart", 1.0f}}));
    EXPECT_EQ(engine.StartedPaths(), (std::vector<std::string>{"event:/SFX/Star"})) << "2.5 s after";
}

TEST_F(AudioManagerTest, ADelayedSoundPlaysLaterAndLeavesTheCallersDelayAtZero) {
    auto parameters = Params({{"delay", 0.5f}});
    audio->PlayAudioClipOneShot("SFX/Chest_Open", AudioGlobalClipTypes::SFX, parameters);
    // Four frames reach 0.4 s, short of the 0.5 s delay; the fifth reaches it.
    RunFrames(4);
    EXPECT_TRUE(engine.created.empty());
    RunFrames(1);
    EXPECT_EQ(engine.StartedPaths(), (std::vector<std::string>{"event:/SFX/Chest_Open"}));
    // The manager writes to the caller's own map, so a caller who keeps it for another play has
    // lost the delay and must set it again.
    EXPECT_EQ(parameters->at("delay"), 0.0f);
}

TEST_F(AudioManagerTest, VolumeIsGroupTimesForceVolumeTimesMasterAndFollowsGroupChanges) {
    volumes.sfx = 0.5f;
    volumes.music = 0.7f;
    audio->Initialise(engine, volumes);
    audio->PlayAudioClipOneShot("SFX/Star", AudioGlobalClipTypes::SFX, Params({{"forceVolume", 0.6f}}));
    // Each instance is fetched straight after its play, before the next play creates another.
    auto star = Last();
    audio->PlayAudioClipOneShot("UI/Zoom_In", AudioGlobalClipTypes::SFX);
    auto zoom = Last();
    audio->PlayAudioClipOneShot("Music/Other", AudioGlobalClipTypes::Music);
    auto music = Last();
    // With a master factor of 0.8: 0.5 x 0.6 x 0.8 = 0.24 for the star, 0.5 x 0.8 = 0.4 for the
    // zoom and 0.7 x 0.8 = 0.56 for the music.
    EXPECT_FLOAT_EQ(star->volume, 0.24f);
    EXPECT_FLOAT_EQ(zoom->volume, 0.4f);
    EXPECT_FLOAT_EQ(music->volume, 0.56f);

    // A group change reaches instances that were already started, and each keeps its own force
    // volume: the star goes to 1.0 x 0.6 x 0.8 = 0.48, not to 0.8.
    AudioManager::SetGlobalVolumeForClipType(AudioGlobalClipTypes::SFX, 1.0f);
    EXPECT_FLOAT_EQ(star->volume, 0.48f);
    EXPECT_FLOAT_EQ(zoom->volume, 0.8f);
    EXPECT_FLOAT_EQ(music->volume, 0.56f) << "other groups keep their volume";
    EXPECT_FLOAT_EQ(AudioManager::GetGlobalVolumeForClipType(AudioGlobalClipTypes::SFX), 1.0f);
}

TEST_F(AudioManagerTest, BirdsOutsideTheCameraFocusAreDampedToATenth) {
    volumes.birds = 0.5f;
    audio->Initialise(engine, volumes);
    Quillmere::BirdData robin;
    robin.id = "_B001";
    robin.AudioFilename = "Robin";
    struct Case {
        const char* focus; // empty: no focus
        const char* slot;
        float volume;
    };
    // In focus the volume is 0.5 x 1.0 x 0.8 = 0.4; outside it a further tenth gives 0.04. The
    // last case shows that with no focus at all a bird is damped too, not played in full.
    const Case cases[]{{"A", "A", 0.4f}, {"A", "B", 0.04f}, {"", "A", 0.04f}};
    for (const Case& c : cases) {
        // Drops the focus of the case before, so that the empty focus starts from none.
        AudioManager::ZoomOutFromEntity();
        AudioManager::ZoomInOnEntity(c.focus);
        RunFrames(5); // past the repeat window
        // The call's instance is cached and would still count as playing, and a playing call is
        // not started again. Marking it as stopped lets each case play anew.
        for (auto& instance : engine.created)
            instance->state = Engine::AudioPlaybackState::Stopped;
        // A new map for each case, because the manager writes the damped force volume into it.
        // Here that is 0.4 / 0.4 = 1.0 or 0.04 / 0.4 = 0.1.
        auto parameters = Params({{"forceVolume", 1.0f}});
        audio->PlayBirdSoundOneShot(&robin, c.slot, AudioBirdClips::Calls, {}, parameters);
        EXPECT_FLOAT_EQ(Last()->volume, c.volume) << "focus '" << c.focus << "', slot " << c.slot;
        EXPECT_FLOAT_EQ(parameters->at("forceVolume"), c.volume / 0.4f)
            << "the caller's parameters are damped";
    }
    // The event path is built from the bird's AudioFilename, not from its id.
    EXPECT_EQ(Last()->path, "event:/BirdCalls/Robin");
}

TEST_F(AudioManagerTest, ACallNeverOverlapsItselfWhileOtherBirdSoundsRestart) {
    Quillmere::BirdData robin;
    robin.id = "_B001";
    robin.AudioFilename = "Robin";
    // The half second after each play closes the repeat window, so a sound that isn't started
    // again was held back by the overlap rule and not by the window.
    auto play = [&](AudioBirdClips clip) {
        audio->PlayBirdSoundOneShot(&robin, "A", clip, {}, Params({{"forceVolume", 1.0f}}));
        RunFrames(5);
    };
    play(AudioBirdClips::Calls);
    play(AudioBirdClips::Calls);
    play(AudioBirdClips::WingFlap);
    play(AudioBirdClips::WingFlap);
    // Four plays make two instances: index 0 is the call and index 1 the wing flap, which is what
    // the checks below rely on.
    ASSERT_EQ(engine.created.size(), 2u) << "one cached instance per species call and per effect";
    EXPECT_EQ(engine.created[0]->startCount, 1);
    EXPECT_EQ(engine.created[1]->path, "event:/BirdSFX/BirdSFX_WingFlap");
    EXPECT_EQ(engine.created[1]->startCount, 2);
    EXPECT_EQ(engine.created[1]->stopCount, 1) << "a playing effect is stopped before it restarts";

    // Bird sounds need a forceVolume entry and a bird. Without either the call throws, unlike
    // engine errors, which are logged and kept from the caller.
    EXPECT_THROW(audio->PlayBirdSoundOneShot(&robin, "A", AudioBirdClips::Eat, {}, Params({})),
                 std::invalid_argument);
    EXPECT_THROW(
        audio->PlayBirdSoundOneShot(nullptr, "A", AudioBirdClips::Calls, {}, Params({{"forceVolume", 1.0f}})),
        std::invalid_argument);
}

TEST_F(AudioManagerTest, LoginMusicFadesInOverTwoSecondsAndGoesOnUnderTheAmbience) {
    volumes.music = 0.5f;
    audio->Initialise(engine, volumes);
    audio->StartGameLoginAudio();
    auto music = Last();
    EXPECT_EQ(music->path, "event:/Music/Background Music 1");
    EXPECT_EQ(music->startCount, 1);
    // The target is 0.5 x 0.8 = 0.4 and the fade is linear: zero at the start, 0.2 after ten
    // frames (1 s), 0.4 after twenty (2 s). Without a stop at the target, the five further frames
    // would take it to 0.5.
    EXPECT_EQ(music->volume, 0.0f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    RunFrames(5);
    EXPECT_FLOAT_EQ(music->volume, 0.4f) << "the fade has ended at the target";

    audio->StartGameMainAudio();
    EXPECT_EQ(Last()->path, "event:/AMB/General Nature Ambience");
    EXPECT_EQ(Last()->startCount, 1);
    EXPECT_EQ(music->stopCount, 0);

    audio->StartGameLoginAudio(); // a restart of the start-up
    EXPECT_EQ(music->stopCount, 1);
    // The ambience is addressed by its index, as the second instance created, because a restart
    // may create newer ones and Last() would then miss it.
    EXPECT_EQ(engine.created[1]->stopCount, 1) << "the ambience stops too";
}

TEST_F(AudioManagerTest, AFadeOutLowersTheVolumeToSilenceWithoutStopping) {
    audio->PlayAudioClipOneShot("SFX/Phone_Ring", AudioGlobalClipTypes::SFX, Params({{"fadeOut", 1.0f}}));
    auto ring = Last();
    EXPECT_FLOAT_EQ(ring->volume, 0.8f);
    // Half of the one-second fade gives half of 0.8. The next six frames run to 1.1 s, past the
    // end, and the volume must rest at exactly zero.
    RunFrames(5);
    EXPECT_FLOAT_EQ(ring->volume, 0.4f);
    RunFrames(6);
    EXPECT_EQ(ring->volume, 0.0f);
    // A faded sound is silent but has not been stopped, so its instance can still count as
    // playing.
    EXPECT_EQ(ring->stopCount, 0);
}

TEST_F(AudioManagerTest, EngineErrorsAreWarnedAndNeverReachTheCaller) {
    // The engine fails to create this event, which leads to two warnings: one for the failure
    // itself and one for the play that is left without an instance. Both name the location as the
    // caller gave it, without the event prefix.
    engine.missingEvents.insert("event:/SFX/Missing");
    EXPECT_NO_THROW(audio->PlayAudioClipOneShot("SFX/Missing", AudioGlobalClipTypes::SFX));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "Unhandled error while attempting to play event SFX/Missing\n"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "Null event returned when trying to play SFX/Missing OneShot"));

    auto broken = std::make_shared<Engine::ScriptedAudioEventInstance>("event:/SFX/Broken");
    broken->throwOnStart = true;
    // A ready instance passed as the last argument is played in place of a newly created one,
    // which lets the test choose one that fails on start.
    EXPECT_NO_THROW(audio->PlayAudioClipOneShot("SFX/Broken", AudioGlobalClipTypes::SFX, nullptr, broken));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "scripted start failure"));

    broken->failStateQuery = true;
    // A failing state query and a null instance both count as not playing, so callers needn't
    // check for either first.
    EXPECT_FALSE(AudioManager::IsStillPlaying(broken));
    EXPECT_FALSE(AudioManager::IsStillPlaying(nullptr));
}

} // namespace

namespace {

// Needs no scene or manager, because IsStillPlaying and StopIfPlaying are static. A new instance
// is not playing until Start; the state then changes on request alone, with no sound behind it.
TEST(DesktopAudioEngineTest, KeepsVolumeAndPlaybackStateWithoutPlaying) {
    Engine::DesktopAudioEngine engine;
    auto instance = engine.CreateInstance("event:/UI/Button_Press");
    EXPECT_EQ(instance->GetEventPath(), "event:/UI/Button_Press");
    EXPECT_FALSE(AudioManager::IsStillPlaying(instance));
    instance->Start();
    instance->SetVolume(0.3f);
    EXPECT_TRUE(AudioManager::IsStillPlaying(instance));
    EXPECT_FLOAT_EQ(instance->GetVolume(), 0.3f);
    AudioManager::StopIfPlaying(instance);
    EXPECT_FALSE(AudioManager::IsStillPlaying(instance));
    // An empty path is refused by an exception, which code that calls this engine directly has to
    // expect.
    EXPECT_THROW(engine.CreateInstance(""), std::runtime_error);
}

} // namespace
