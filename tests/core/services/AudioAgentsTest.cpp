// The button press sound and the bird rigs' sound offsets.

#include <gtest/gtest.h>

#include "core/services/BirdAudioShims.h"
#include "core/services/ButtonSound.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "support/LogCapture.h"

namespace {

using Quillmere::AudioManager;

struct Volumes : Quillmere::IVolumeSettings {
    float GetMusicVolume() const override { return 1.0f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
};

class ButtonSoundTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        AudioManager::ResetSharedState();
    }
    void TearDown() override {
        AudioManager::ResetSharedState();
        FrameFixture::TearDown();
    }
    Engine::ScriptedAudioEngine engine;
    Volumes volumes;
};

TEST_F(ButtonSoundTest, ClicksWithinTheRepeatWindowSoundOnce) {
    TestSupport::LogCapture capture;
    Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>()->Initialise(engine, volumes);
    Engine::SceneObject* object = Engine::SceneObject::Create("Button");
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<Quillmere::ButtonSound>();
    Engine::SceneObject::Create("Label")->AddComponent<Quillmere::ButtonSound>(); // no button: nothing
    RunFrames(1);
    button->OnClick.Raise();
    RunFrames(1);
    button->OnClick.Raise();
    EXPECT_EQ(engine.StartedPaths(), (std::vector<std::string>{"event:/UI/Button_Press"}));
    RunFrames(3);
    button->OnClick.Raise();
    EXPECT_EQ(engine.StartedPaths().size(), 2u);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ButtonSoundTest, StaysSilentInASceneWithoutAnAudioManager) {
    TestSupport::LogCapture capture;
    Engine::Scene& own = Engine::SceneRegistry::Instance().CreateScene("Own");
    Engine::Scene& other =
        Engine::SceneRegistry::Instance().CreateScene("Other"); // the audio lives elsewhere
    Engine::SceneObject::CreateInScene(other, "Audio")
        ->AddComponent<AudioManager>()
        ->Initialise(engine, volumes);
    auto* button = Engine::SceneObject::CreateInScene(own, "Button")->AddComponent<Quillmere::ButtonSound>();
    RunFrames(1);
    button->Playsound();
    EXPECT_TRUE(engine.created.empty());
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(BirdAudioShimsTest, HoldsSeventeenStatesPerRigVariantWithFiveNonZeroOffsets) {
    Quillmere::BirdAudioShims shims;
    shims.SetUpAudioShims();
    const auto& table = shims.GetAudioShims();
    ASSERT_EQ(table.size(), 3u);
    int nonZero = 0;
    for (const char* variant : {"A", "B", "C"}) {
        ASSERT_TRUE(table.contains(variant));
        EXPECT_EQ(table.at(variant).size(), 17u) << variant;
        for (const auto& [key, offset] : table.at(variant)) {
            EXPECT_TRUE(key.ends_with(std::string("_") + variant)) << key;
            if (offset != 0.0f) ++nonZero;
        }
    }
    EXPECT_EQ(nonZero, 5);
    EXPECT_FLOAT_EQ(table.at("A").at("Singing_A"), 0.0f);
    EXPECT_FLOAT_EQ(table.at("B").at("Singing_B"), 0.1f);
    EXPECT_FLOAT_EQ(table.at("B").at("IdleLong_B"), 0.1f);
    EXPECT_FLOAT_EQ(table.at("C").at("Cautious_C"), 0.4f);
    EXPECT_FLOAT_EQ(table.at("C").at("IdleLong_C"), 0.3f);
    EXPECT_FLOAT_EQ(table.at("C").at("CleaningHead_C"), 0.2f);
    EXPECT_TRUE(table.at("C").contains("FlappingWingsJump_C"));
}

} // namespace
