// The button press sound, the audio agents' own sources and the bird rigs' sound offsets.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/composition/CoreBindings.h"
#include "core/data/BaseDataItem.h"
#include "core/services/AudioAgentBase.h"
#include "core/services/BirdAudioShims.h"
#include "core/services/ButtonSound.h"
#include "engine/device/AudioSource.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "support/LogCapture.h"
#include "tests/engine/scene/TemplateFixture.h"

namespace {

using Quillmere::AudioManager;

// All four groups read 1.0, so a lower volume in a test comes from a factor the test sets itself
// or from the manager's own master factor.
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
        // The manager keeps static state that outlives the scene, such as the group volumes. It is
        // reset before and after each test so that a volume set in one test can't change what the
        // next one hears.
        AudioManager::ResetSharedState();
    }
    void TearDown() override {
        AudioManager::ResetSharedState();
        FrameFixture::TearDown();
    }
    // Handed to the manager by reference, so they are members of the fixture and still exist while
    // TearDown takes the scene apart.
    Engine::ScriptedAudioEngine engine;
    Volumes volumes;
};

TEST_F(ButtonSoundTest, ClicksWithinTheRepeatWindowSoundOnce) {
    TestSupport::LogCapture capture;
    Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>()->Initialise(engine, volumes);
    Engine::SceneObject* object = Engine::SceneObject::Create("Button");
    auto* button = object->AddComponent<Engine::Button>();
    // The sound is given neither button nor manager: it finds the button on its own object and the
    // manager in its scene.
    object->AddComponent<Quillmere::ButtonSound>();
    Engine::SceneObject::Create("Label")->AddComponent<Quillmere::ButtonSound>(); // no button: nothing
    RunFrames(1);
    button->OnClick.Raise();
    // A default frame lasts 0.1 s, so the second click comes 0.1 s after the first and is dropped.
    // Three more frames put the third click 0.4 s after the first, past the repeat window, and it
    // is heard.
    RunFrames(1);
    button->OnClick.Raise();
    EXPECT_EQ(engine.StartedPaths(), (std::vector<std::string>{"event:/UI/Button_Press"}));
    RunFrames(3);
    button->OnClick.Raise();
    EXPECT_EQ(engine.StartedPaths().size(), 2u);
    // The label's sound has no button to attach to, and an empty log shows that this isn't even
    // worth a warning.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ButtonSoundTest, StaysSilentInASceneWithoutAnAudioManager) {
    TestSupport::LogCapture capture;
    Engine::Scene& own = Engine::SceneRegistry::Instance().CreateScene("Own");
    Engine::Scene& other =
        Engine::SceneRegistry::Instance().CreateScene("Other"); // the audio lives elsewhere
    // This manager is fully initialised, so the silence below can only come from its being in
    // another scene than the button sound.
    Engine::SceneObject::CreateInScene(other, "Audio")
        ->AddComponent<AudioManager>()
        ->Initialise(engine, volumes);
    auto* button = Engine::SceneObject::CreateInScene(own, "Button")->AddComponent<Quillmere::ButtonSound>();
    RunFrames(1);
    // Called directly, without a Button on the object, so the test reaches the manager lookup and
    // not the click wiring.
    button->Playsound();
    EXPECT_TRUE(engine.created.empty());
    EXPECT_TRUE(capture.Entries().empty());
}

// An agent as a bird's is set up: from its definition, taking the sources on its object.
struct SourceAgent : Quillmere::AudioAgentBase {
    // The definition is ignored; the agent's list is filled from the AudioSource components that
    // are on its object at the moment of the call.
    void SetupAudio(const Quillmere::BaseDataItem&) override { CollectAudioSources(); }
};

class AudioAgentTest : public TestSupport::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        AudioManager::ResetSharedState();
        audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
        audio->Initialise(engine, volumes);
        // Must follow Initialise, which takes the group volumes from the settings and would put
        // Birds back to 1.0.
        AudioManager::SetGlobalVolumeForClipType(Quillmere::AudioGlobalClipTypes::Birds, 0.5f);
    }
    void TearDown() override {
        AudioManager::ResetSharedState();
        TemplateFixture::TearDown();
    }
    // The object owns the new source. The returned pointer is good only until the component or its
    // object is destroyed.
    static Engine::AudioSource* AddSource(Engine::SceneObject& object, std::string clip,
                                          float volume = 1.0f) {
        auto* source = object.AddComponent<Engine::AudioSource>();
        source->Clip = std::move(clip);
        source->Volume = volume;
        return source;
    }

    Engine::ScriptedAudioEngine engine;
    Volumes volumes;
    AudioManager* audio = nullptr;
    Quillmere::BaseDataItem data;
};

TEST_F(AudioAgentTest, PlaysTheSourcesOnItsOwnObjectThroughTheAudioManager) {
    // The sources as a template gives them, by the names the registry knows.
    Quillmere::CoreBindings::RegisterComponents(registry);
    // The second source leaves Volume out, so it plays at the component's default of 1.0. The
    // source on the Beak child is there to show that collecting doesn't descend into children.
    WriteTemplate("AudioAgent", R"({"name": "AudioAgent", "components": [
        {"type": "AudioSource", "properties": {"Clip": "BirdSFX/BirdSFX_WingFlap", "Volume": 0.6}},
        {"type": "AudioSource", "properties": {"Clip": "BirdSFX/BirdSFX_Eat"}}],
        "children": [{"name": "Beak", "components": [
            {"type": "AudioSource", "properties": {"Clip": "BirdSFX/BirdSFX_Feathers"}}]}]})");
    Engine::SceneObject* object = templates.Instantiate("AudioAgent");
    ASSERT_NE(object, nullptr);
    auto* agent = object->AddComponent<SourceAgent>();
    agent->Initialise(*audio);
    agent->SetupAudio(data);
    ASSERT_EQ(agent->GetAudioSourceCount(), 2u); // the child's source is the child's

    // The index follows the order of the sources on the object: 0 is the wing flap, 1 the eating
    // sound.
    EXPECT_TRUE(agent->PlayAudioSource(0, Quillmere::AudioGlobalClipTypes::Birds));
    EXPECT_TRUE(agent->PlayAudioSource(1, Quillmere::AudioGlobalClipTypes::Birds));
    EXPECT_EQ(engine.StartedPaths(),
              (std::vector<std::string>{"event:/BirdSFX/BirdSFX_WingFlap", "event:/BirdSFX/BirdSFX_Eat"}));
    // 0.5 x 0.6 x 0.8 = 0.24 for the first source; the second has volume 1.0 and gives 0.5 x 0.8 =
    // 0.4.
    EXPECT_FLOAT_EQ(engine.created[0]->volume, 0.5f * 0.6f * 0.8f); // group x source x master
    EXPECT_FLOAT_EQ(engine.created[1]->volume, 0.5f * 0.8f);

    // A second set-up takes the object's sources afresh, not twice.
    AddSource(*object, "BirdSFX/BirdSFX_WingFlapQuiet");
    // The list is rebuilt from the object: two old sources and one new make 3. Appending to the
    // old list would give 2 + 3 = 5.
    agent->SetupAudio(data);
    EXPECT_EQ(agent->GetAudioSourceCount(), 3u);
}

TEST_F(AudioAgentTest, PlaysNothingWithoutASourceToPlayOrAManagerToPlayItThrough) {
    // Each case takes away one thing that playing needs: a source, a valid index, a clip or a
    // manager. The build step runs before SetupAudio, since sources added later would not be
    // collected.
    struct Case {
        const char* name;
        std::function<void(Engine::SceneObject&)> build;
        bool giveManager;
        std::size_t index;
    };
    const std::vector<Case> cases = {
        {"an agent without sources", [](Engine::SceneObject&) {}, true, 0},
        {"an index past the sources", [](Engine::SceneObject& o) { AddSource(o, "SFX/Bird_Feed"); }, true, 1},
        {"a source without a clip", [](Engine::SceneObject& o) { AddSource(o, ""); }, true, 0},
        {"an agent given no manager", [](Engine::SceneObject& o) { AddSource(o, "SFX/Bird_Feed"); }, false,
         0},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* object = Engine::SceneObject::Create("AudioAgent");
        c.build(*object);
        auto* agent = object->AddComponent<SourceAgent>();
        if (c.giveManager) agent->Initialise(*audio);
        agent->SetupAudio(data);
        EXPECT_FALSE(agent->PlayAudioSource(c.index, Quillmere::AudioGlobalClipTypes::Birds)) << c.name;
        // The engine is shared by all cases and not cleared between them, so one instance created
        // by mistake also fails the cases after it.
        EXPECT_TRUE(engine.created.empty()) << c.name;
    }

    // A source removed after the set-up is not played from its stale entry.
    Engine::SceneObject* object = Engine::SceneObject::Create("AudioAgent");
    Engine::AudioSource* source = AddSource(*object, "SFX/Bird_Feed");
    auto* agent = object->AddComponent<SourceAgent>();
    agent->Initialise(*audio);
    agent->SetupAudio(data);
    // The agent is not set up again, so its list still has an entry at index 0. The frame lets the
    // removal finish before the agent is asked to play that entry.
    Engine::SceneObject::DestroyComponent(source);
    RunFrames(1);
    EXPECT_FALSE(agent->PlayAudioSource(0, Quillmere::AudioGlobalClipTypes::Birds));
    EXPECT_TRUE(engine.created.empty());
    // The log spans the whole test, so this covers the table above as well: the false result is
    // the caller's only sign that nothing played.
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

TEST(BirdAudioShimsTest, HoldsSeventeenStatesPerRigVariantWithFiveNonZeroOffsets) {
    Quillmere::BirdAudioShims shims;
    shims.SetUpAudioShims();
    const auto& table = shims.GetAudioShims();
    ASSERT_EQ(table.size(), 3u);
    int nonZero = 0;
    for (const char* variant : {"A", "B", "C"}) {
        // Stops the test here if a variant is missing, because at() would throw on the next line.
        ASSERT_TRUE(table.contains(variant));
        EXPECT_EQ(table.at(variant).size(), 17u) << variant;
        for (const auto& [key, offset] : table.at(variant)) {
            EXPECT_TRUE(key.ends_with(std::string("_") + variant)) << key;
            // Compared exactly, so even a tiny offset counts.
            if (offset != 0.0f) ++nonZero;
        }
    }
    // The five are the two 0.1 values of B and the 0.4, 0.3 and 0.2 of C checked below. With the
    // total fixed at 5, all other entries, including the whole of A, must be zero.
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
