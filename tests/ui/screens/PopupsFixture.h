/*
 * Sets up a scene in which popups can be raised and read. The base SetUp() runs BindPanels(),
 * which creates the audio, interface and particle objects and binds them along with the panels'
 * templates. SetUp() then initialises what needs the finished container, writes and applies the
 * level table, and resolves the three panels so that they exist before a test raises an event.
 * Tests reach the panels through LevelUp(), Feedback() and Book() and inspect them with Children()
 * and Stings(). A derived fixture that overrides SetUp() must call this one first.
 */
#pragma once
// The level-up and review popups and the review book from the game's templates, over the rewards
// fixture's real player manager, popup queue and sprite bundle: a scripted audio engine that records
// the stings, a bare interface manager, the overlay particles on a canvas of their own, the review
// manager with no guests, and level rows 0 to 8, each paying 10 x level "_BC" and level "_HC".

#include <string>
#include <vector>

#include "core/ports/IVolumeSettings.h"
#include "core/services/AudioManager.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/ui/Canvas.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/TutorialInstructionManagerCollaborators.h"
#include "ui/effects/OverlayParticleManager.h"
#include "ui/effects/QuantityTupleUI.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/RewardsFixture.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/ReviewBookPanel.h"
#include "ui/screens/LevelUpPanel.h"
#include "ui/screens/VIPFeedbackPanel.h"
#include "world/WorldBindings.h"
#include "world/entities/BasicOverlayParticle.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/BirdReviewManager.h"

namespace ScreensTests {

class PopupsFixture : public FrameworkTests::RewardsFixture {
public:
    void SetUp() override {
        // BindPanels() runs inside this call and sets the particles pointer used on the next line,
        // so it must come first.
        RewardsFixture::SetUp();
        particles->Initialize(container.Resolve<Quillmere::BasicOverlayParticle::Factory>());
        reviews.Initialize(world, birds, data, localisation);
        master.levelData.clear();
        // Index and level agree, so levelData[4] is level 4. Level 3, for one, pays 30 _BC and 3
        // _HC, and level 0 pays nothing.
        for (int level = 0; level <= 8; ++level) {
            Quillmere::LevelBracketData row;
            row.id = "LEVEL_0" + std::to_string(level);
            row.Level = level;
            row.XPRequired = 100;
            if (level > 0) row.Rewards = {{"_BC", 10 * level}, {"_HC", level}};
            master.levelData.push_back(row);
        }
        Apply();
        // Resolved for the side effect: the panel is built now, so a rise raised before the test
        // first asks for the panel still finds it in place.
        container.Resolve<Quillmere::LevelUpPanel>();
        container.Resolve<Quillmere::VIPFeedbackPanel>();
        container.Resolve<Quillmere::ReviewBookPanel>();
        RunFrames(1);
    }
    void TearDown() override {
        RewardsFixture::TearDown();
        // Shared state outlives the objects, so it is cleared once the base has torn down, and
        // again before the next manager is made.
        Quillmere::AudioManager::ResetSharedState();
    }

    void BindPanels() override {
        Quillmere::WorldBindings::RegisterComponents(registry); // the overlay particles
        Quillmere::AudioManager::ResetSharedState();
        audio = Engine::SceneObject::Create("AudioManager")->AddComponent<Quillmere::AudioManager>();
        audio->Initialise(audioEngine, volumes);
        ui = Engine::SceneObject::Create("UIManager")->AddComponent<Quillmere::UIManager>();
        Engine::SceneObject* overlay = Engine::SceneObject::Create("EffectsCanvas");
        Engine::RectTransform::Ensure(*overlay);
        overlay->AddComponent<Engine::Canvas>();
        Engine::SceneObject* manager = Engine::SceneObject::Create("OverlayParticleManager", overlay);
        Engine::RectTransform::Ensure(*manager);
        particles = manager->AddComponent<Quillmere::OverlayParticleManager>();
        container.BindInstance(*audio);
        container.BindInstance(*ui);
        container.BindInstance(instructions);
        container.BindInstance(*particles);
        container.BindInstance(world);
        // Bound before SetUp() has initialised it, which is why the panels are resolved after that
        // step.
        container.BindInstance(reviews);
        container.BindFactory<Quillmere::BasicOverlayParticle::Factory>("UI/Particle");
        container.BindFactory<Quillmere::QuantityTupleUI::Factory>("Effects/QuantityTuple");
        container.BindFromTemplate<Quillmere::LevelUpPanel>("UI/LevelUpPanel")
            .WithObjectName("LevelUpDialogPanel");
        container.BindFromTemplate<Quillmere::VIPFeedbackPanel>("UI/VIPFeedbackPanel")
            .WithObjectName("VIPFeedback");
        container.BindFromTemplate<Quillmere::ReviewBookPanel>("UI/ReviewBookPanel")
            .WithObjectName("ReviewPanel");
    }

    Quillmere::LevelUpPanel& LevelUp() { return container.Resolve<Quillmere::LevelUpPanel>(); }
    Quillmere::VIPFeedbackPanel& Feedback() { return container.Resolve<Quillmere::VIPFeedbackPanel>(); }
    Quillmere::ReviewBookPanel& Book() { return container.Resolve<Quillmere::ReviewBookPanel>(); }

    // The live children of the object at `path` below `root`, in order.
    static std::vector<Engine::SceneObject*> Children(Engine::SceneObject& root, const char* path) {
        std::vector<Engine::SceneObject*> live;
        Engine::SceneObject* parent = root.FindChild(path);
        // A wrong path fails the test by name and yields an empty list, so the caller carries on
        // without a null parent.
        EXPECT_NE(parent, nullptr) << path;
        if (!parent) return live;
        // Destroyed children can linger after a refill and must not be counted.
        for (std::size_t i = 0; i < parent->GetChildCount(); ++i)
            if (!parent->GetChild(i)->IsDestroyed()) live.push_back(parent->GetChild(i));
        return live;
    }
    // The stings played so far, in order.
    std::vector<std::string> Stings() const {
        std::vector<std::string> stings;
        // Keeps the part from STING/ on, whatever stands before it, and drops other sounds.
        for (const std::string& path : audioEngine.StartedPaths())
            if (path.find("STING/") != std::string::npos) stings.push_back(path.substr(path.find("STING/")));
        return stings;
    }

    // Full volume throughout, so no volume setting turns a sound down.
    struct Volumes : Quillmere::IVolumeSettings {
        float GetMusicVolume() const override { return 1.0f; }
        float GetSFXVolume() const override { return 1.0f; }
        float GetBirdVolume() const override { return 1.0f; }
        float GetAmbienceVolume() const override { return 1.0f; }
    } volumes;
    Engine::ScriptedAudioEngine audioEngine;
    // Set in BindPanels() and owned by its scene object, like the interface and particle managers
    // below; null until then.
    Quillmere::AudioManager* audio = nullptr;
    Quillmere::UIManager* ui = nullptr;
    Quillmere::TutorialInstructionManager instructions;
    Quillmere::OverlayParticleManager* particles = nullptr;
    Quillmere::BirdEntityManager birds;
    Quillmere::BirdReviewManager reviews;
};

} // namespace ScreensTests
