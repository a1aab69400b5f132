/*
 * Prepares a started container, a player and a set of sprites for the tests of reward panels and
 * rows. SetUp goes in a fixed order: sprites and catalogue, analytics, master data and player,
 * scene objects, component types, bindings, and last the container's start. A derived fixture adds
 * bindings in BindPanels, changes master and calls Apply, and then works through the helpers,
 * which reach into the container, the player's record or the captured log.
 */
#pragma once
// The help and level-up panels, the collection widget and the task, review and help rows over the real
// player manager and the game's own templates: a sprite bundle served through the real asset manager,
// master data of the test's own, the popup queue and the item description panel bound in a container,
// an effects manager that only logs flights, a bare tutorial banner and the HUD's experience bar as a
// bare button.

#include <string>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/anim/AnimComponentTypes.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/di/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "shared/bundles/BundleFixture.h"
#include "tutorial/TutorialBanner.h"
#include "tutorial/TutorialInstructionManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIBindings.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/ErrorPanel.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/ItemDescriptionPanel.h"
#include "ui/framework/LevelUpStub.h"
#include "ui/framework/NextLevelRewards.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/ReviewPanelElement.h"
#include "ui/framework/RewardProgress.h"
#include "ui/framework/TaskStub.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/XPBar.h"
#include "ui/menus/FAQStub.h"
#include "world/managers/WorldManager.h"

namespace FrameworkTests {

// A derived SetUp calls this one first and finds the container already started when it returns, so
// further bindings belong in BindPanels and not after that call.
class RewardsFixture : public TestSupport::BundleFixture {
public:
    using BundleFixture::RunFrames;

    void SetUp() override {
        BundleFixture::SetUp();
        // Each bundle pairs a name with its image files. The second FAQ picture is 2 by 2 where
        // the others are 4 by 4, so a test can tell the two FAQ pictures apart by size.
        Publish({{"uisprites",
                  {{"_I_attention_nest.png", Png(4, 4)},
                   {"_I_attention_seeds.png", Png(4, 4)},
                   {"_I_slot_plantIcon.png", Png(4, 4)},
                   {"_I_faq_one.png", Png(4, 4)},
                   {"_I_faq_two.png", Png(2, 2)},
                   {"_I_icon_task01.png", Png(4, 4)},
                   {"_I_radial_question.png", Png(4, 4)}}},
                 {"itemsprites", {{"_BC.png", Png(4, 4)}, {"_HC.png", Png(4, 4)}, {"_XP.png", Png(4, 4)}}},
                 {"generalsprites",
                  {{"NewAmenity.png", Png(4, 4)},
                   {"NewMarketing.png", Png(4, 4)},
                   {"NewDelivery.png", Png(4, 4)},
                   {"LoveHeart.png", Png(4, 4)},
                   {"Smile.png", Png(4, 4)}}},
                 {"birdsprites",
                  {{"_F001.png", Png(4, 4)}, {"_B001.png", Png(4, 4)}, {"_V001.png", Png(4, 4)}}}});
        // The catalogue below is built from the registered manifest, so a failure here ends SetUp
        // before anything relies on the sprites.
        ASSERT_TRUE(RegisterManifest());
        assets.InitialiseCatalogue(*manager);
        analytics.Initialize(analyticsService);
        // The service is answered by hand, so analytics has its answer before the player manager
        // is given it.
        analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
        currencyUI = Engine::SceneObject::Create("CurrencyUI")->AddComponent<Quillmere::CurrencyUI>();
        // A single bracket, level 0 at 100 XP, is the whole level table unless a test changes it.
        // It is set before the player manager is initialised with the data.
        Quillmere::LevelBracketData level;
        level.Level = 0;
        level.XPRequired = 100;
        master.levelData = {level};
        data.SetMasterData(master);
        player.Initialize(data, world, *currencyUI, analytics, start);
        effects = Engine::SceneObject::Create("Effects")->AddComponent<Quillmere::EffectsManager>();
        Engine::SceneObject* bar = Engine::SceneObject::Create("XPBar");
        Engine::RectTransform::Ensure(*bar);
        // The button is added first, so it is already on the object when the XPBar component joins
        // it.
        xpBarButton = bar->AddComponent<Engine::Button>();
        xpBar = bar->AddComponent<Quillmere::XPBar>();

        // The template loader creates components through this registry, so the animation, engine
        // UI and game UI types are all registered before the container starts building from
        // templates.
        Engine::AnimComponentTypes::Register(registry);
        Engine::UIRegistration::RegisterTypes(registry);
        Quillmere::UIBindings::RegisterComponents(registry);
        container.SetTemplateLoader(templates);
        // These are bound by reference and stay the property of the fixture or the scene; the test
        // and the panels therefore work on the same objects.
        container.BindInstance(assets);
        container.BindInstance(data);
        container.BindInstance(player);
        container.BindInstance(localisation);
        container.BindInstance(*effects);
        container.BindInstance(*xpBar);
        container.BindFromTemplate<Quillmere::BlockerManager>("BlockerManager")
            .WithObjectName("BlockerManager");
        container.BindFromTemplate<Quillmere::PopUpManager>("PopUpManager").WithObjectName("PopUpManager");
        // A factory binding lets a test make as many of these as it needs, whereas the panels
        // bound with BindFromTemplate are resolved directly by their own type.
        container.BindFactory<Quillmere::GenericPopup::Factory>("GenericPopup");
        container.BindFactory<Quillmere::ErrorPanel::Factory>("ErrorPanel").WithObjectName("ErrorPanel");
        container.BindFromTemplate<Quillmere::ItemDescriptionPanel>("UI/ItemDescriptionPanel")
            .WithObjectName("ItemDescriptionPanel");
        container.BindFactory<Quillmere::LevelUpStub::Factory>("UI/LevelUpStub");
        container.BindFactory<Quillmere::FAQStub::Factory>("UI/FAQStub");
        container.BindFromTemplate<Quillmere::FAQBookPanel>("UI/FAQBookPanel").WithObjectName("FAQBookPanel");
        // Only its tap is raised here, so the banner is not wired to a tutorial.
        container.BindInstance(
            *Engine::SceneObject::Create("TutorialBanner")->AddComponent<Quillmere::TutorialBanner>());
        container.BindFactory<Quillmere::TaskStub::Factory>("UI/TaskStub");
        container.BindFactory<Quillmere::ReviewPanelElement::Factory>("UI/ReviewPanel");
        container.BindFromTemplate<Quillmere::FAQExpandedPanel>("UI/FAQExpandedPanel")
            .WithObjectName("FAQExpandedPanel");
        container.BindFromTemplate<Quillmere::NextLevelRewards>("UI/NextLevelRewards")
            .WithObjectName("NextLevelRewards");
        container.BindFromTemplate<Quillmere::RewardProgress>("UI/RewardProgress")
            .WithObjectName("RewardProgress");
        // Called from SetUp and not from a constructor, so the derived override is the one that
        // runs.
        BindPanels();
        container.Start();
        RunFrames(1);
    }

    // What a derived fixture binds besides, before the container starts.
    virtual void BindPanels() {}
    // The master data as the test set it, applied.
    void Apply() { data.SetMasterData(master); }
    // Returns a reference into the world, so a test can write to the player's record directly.
    Quillmere::PlayerInstance& Record() { return world.GetPlayerInstance(); }
    // Resolved at each call and not kept in a field, so it can be used only once SetUp has bound
    // the panel.
    Quillmere::ItemDescriptionPanel& Description() {
        return container.Resolve<Quillmere::ItemDescriptionPanel>();
    }
    Quillmere::PopUpManager& PopUps() { return container.Resolve<Quillmere::PopUpManager>(); }
    std::string Text(const char* key) const { return localisation.GetStringByID(key); }
    // The "Item effect ..." lines, in order.
    std::vector<std::string> Flights() const {
        std::vector<std::string> flights;
        // With a start position of 0, rfind matches only at the beginning of the line, so a line
        // that merely contains the words is left out.
        for (const std::string& line : log.Messages(Engine::LogLevel::Info))
            if (line.rfind("Item effect ", 0) == 0) flights.push_back(line);
        return flights;
    }
    static void RunFor(float seconds, float step = 0.05f) {
        // Summing floats can end a hair below the target. For 0.2 seconds in steps of 0.05 four
        // frames are meant, and without the small margin a fifth could run. A time of zero runs no
        // frame, and the step must be above zero or the loop would not end.
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += step)
            RunFrames(1, step);
    }

    // The test's own copy: changing it has no effect on the data manager until Apply passes it on.
    Quillmere::MasterData master;
    Quillmere::DataManager data;
    Quillmere::WorldManager world;
    Engine::ScriptedAnalyticsService analyticsService;
    Quillmere::AnalyticsManager analytics;
    Quillmere::PrioritizedStartManager start;
    // The plain pointers here are to components on scene objects, which the fixture does not
    // delete.
    Quillmere::CurrencyUI* currencyUI = nullptr;
    Quillmere::PlayerManager player;
    Quillmere::AssetManager assets;
    Quillmere::LocalisationManager localisation;
    Quillmere::EffectsManager* effects = nullptr;
    Quillmere::XPBar* xpBar = nullptr;
    Engine::Button* xpBarButton = nullptr;
    Engine::ComponentRegistry registry;
    // Takes the registry by name, so it must stay declared after it. The paths are joined by the
    // compiler, which requires ROOSTEL_SOURCE_DIR to be a string literal.
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    // Declared last, so it is destroyed first, while the managers and the template loader it was
    // given still exist.
    Engine::Container container{"Rewards"};
};

} // namespace FrameworkTests
