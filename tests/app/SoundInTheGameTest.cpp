// The game's sounds heard through the audio manager and the engine that plays, on the disk sound
// driver: the music the login scene starts goes on into the main scene, the volume groups apply to
// what already plays and 0 is silence, and a tap on the reception, where the hosts sit, is heard.

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/data/DataEnums.h"
#include "engine/scene/SceneObject.h"
#include "support/DiskAudio.h"
#include "world/entities/MangoEntity.h"

namespace {

using namespace Quillmere;
using TestSupport::DiskAudio;

constexpr int kHeard = 32767 / 8;

class SoundInTheGame : public AppTests::GameFixture {
protected:
    void StartHeard() {
        GameComposition::Options options = Unattended();
        options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
        options.soundBundles = ROOSTEL_BINARY_DIR "/content/AssetBundles/Android";
        StartGame(options);
        ASSERT_FALSE(log.AnyContains("There is no sound")) << "the disk driver opens";
    }
    static void SetGroups(float music, float sfx, float birds, float ambience) {
        AudioManager::SetGlobalVolumeForClipType(AudioGlobalClipTypes::Music, music);
        AudioManager::SetGlobalVolumeForClipType(AudioGlobalClipTypes::SFX, sfx);
        AudioManager::SetGlobalVolumeForClipType(AudioGlobalClipTypes::Birds, birds);
        AudioManager::SetGlobalVolumeForClipType(AudioGlobalClipTypes::Ambience, ambience);
    }

    DiskAudio audio; // before the game, so that its device opens on the disk driver
};

TEST_F(SoundInTheGame, TheLoginMusicGoesOnIntoTheMainSceneAndMutedGroupsAreSilent) {
    StartHeard();
    ASSERT_TRUE(
        RunUntil([] { return Engine::SceneRegistry::Instance().FindScene("LoginScene") != nullptr; }));
    Engine::FrameLoop::RunFrame(1.0f / 60.0f); // the login scene starts its music, fading in
    Engine::FrameLoop::RunFrame(2.5f);         // past the fade
    EXPECT_GT(audio.LoudestOfWhatFollows(), kHeard) << "the login scene's music";
    ASSERT_EQ(MainSceneContainer(), nullptr) << "heard before the main scene";

    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    SetGroups(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_GT(audio.LoudestOfWhatFollows(), kHeard) << "the music goes on in the main scene";
    SetGroups(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_GT(audio.LoudestOfWhatFollows(), 0) << "the main scene's ambience";
    SetGroups(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(audio.LoudestOfWhatFollows(), 0) << "every group at 0 is silence";
}

TEST_F(SoundInTheGame, ATapOnTheReceptionIsHeard) {
    StartHeard();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    RunFrames(2, 1.0f / 60.0f);
    auto* mango = game->Scenes().FindFirstComponent<MangoEntity>();
    ASSERT_NE(mango, nullptr);
    SetGroups(0.0f, 1.0f, 0.0f, 0.0f); // only the effects
    // A sound of the start may still be ending on a loaded machine.
    ASSERT_TRUE(DiskAudio::Within([&] { return audio.LoudestOfWhatFollows() == 0; }))
        << "no effect before the tap";
    const std::size_t before = audio.HeardCount();
    TapWorldObject(*mango->GetSceneObject().GetParent());
    ASSERT_TRUE(log.AnyContains("Chat Mango"));
    EXPECT_TRUE(DiskAudio::Within([&] { return audio.LoudestSince(before) > kHeard; }))
        << "the reception's sound is heard";
}

} // namespace
