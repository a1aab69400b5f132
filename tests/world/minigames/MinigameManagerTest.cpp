// The minigame host over scenes of the test's own whose panel scripts its result: the result is raised
// before the win action and a loss never runs it, only the first result of a showing counts, the scene
// unloads once the panel has hidden, a second Show is refused while one is open, a scene without a
// panel (or without a file) is given up, a panel shown before it is initialised throws, and the
// cooldown figures.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/UIRegistration.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"
#include "world/WorldFixture.h"
#include "world/minigames/ScriptedMinigame.h"

namespace {

using namespace Quillmere;
using WorldTests::ScriptedMinigame;

class MinigameHostTest : public WorldTests::WorldFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the registry used below belongs to the base fixture.
        WorldFixture::SetUp();
        // A fixed time lets the cooldown test compare exact seconds.
        Engine::UtcClock::Set(1'800'000'000);
        Engine::UIRegistration::RegisterTypes(registry);
        ScriptedMinigame::Register(registry);
        Engine::SceneObject* ui = Engine::SceneObject::Create("UI");
        blockers = ui->AddComponent<BlockerManager>();
        popups = ui->AddComponent<PopUpManager>();
        for (const char* name : {"Cleaning", "FruitNinja"}) {
            // The installer reads both pointers through the captured fixture when it runs, so they
            // must be set before a scene is loaded.
            scenes.SetInstallers(name, {[this](Engine::Container& c) {
                                     c.BindInstance(*blockers);
                                     c.BindInstance(*popups);
                                 }});
        }
        minigames.Initialize(start, scenes);
        // Results and win actions go into the same list, so comparing that list also checks their
        // order.
        minigames.OnMinigameResult.Subscribe([this](MinigameType type, bool won) {
            events.push_back(MinigameSceneName(type) + (won ? " won" : " lost"));
        });
    }
    void TearDown() override {
        // The clock is shared by the whole process; without this the fixed time would reach later
        // tests.
        Engine::UtcClock::UseSystemClock();
        WorldFixture::TearDown();
    }

    // The panel is made unqueued, so its Show goes straight to the base class and not through the
    // popup queue.
    void AddScene(const std::string& name, ScriptedMinigame::Result result) {
        templates.AddScene(name, *Engine::ObjectTemplate::ParseScene(
                                     ScriptedMinigame::SceneText(name, result, false), name));
    }
    // True means only that the host accepted the request. The scene may still fail to load in a
    // later frame, as the missing-scene test shows.
    bool Show(MinigameType type) {
        return minigames.Show(type, [this] { events.push_back("win action"); });
    }
    static bool Loaded(const std::string& name) {
        return Engine::SceneRegistry::Instance().FindScene(name) != nullptr;
    }
    // Each frame advances a fixed 1/60 s, so 60 frames are one second whatever the machine's
    // speed.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // Frames until the scene has come and gone again; false when it takes more than 10 s.
    bool RunUntilUnloaded(const std::string& name) {
        // The scene is also absent before it has loaded, so absence counts as unloaded only after
        // the scene has been seen once.
        bool seen = false;
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            seen = seen || Loaded(name);
            if (seen && !Loaded(name)) return true;
        }
        return false;
    }

    BlockerManager* blockers = nullptr;
    PopUpManager* popups = nullptr;
    std::vector<std::string> events;
};

TEST_F(MinigameHostTest, TheFirstResultIsRaisedBeforeTheWinActionAndTheSceneGoesOnceHidden) {
    struct Case {
        const char* name;
        ScriptedMinigame::Result result;
        MinigameType type;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"a win", ScriptedMinigame::Win, MinigameType::Cleaning, {"Cleaning won", "win action"}},
        {"a loss never runs the win action",
         ScriptedMinigame::Lose,
         MinigameType::Cleaning,
         {"Cleaning lost"}},
        {"a loss after the win is ignored",
         ScriptedMinigame::WinThenLose,
         MinigameType::FruitNinja,
         {"FruitNinja won", "win action"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host and the list are shared by all the cases, so the list is emptied here, and each
        // case must see its scene unloaded before the next one calls Show.
        events.clear();
        const std::string scene = MinigameSceneName(c.type);
        AddScene(scene, c.result);
        ASSERT_TRUE(Show(c.type));
        // Four frames are about 0.07 s: enough to load the scene, yet well short of the panel's
        // 0.5 s TransitionTime, so it cannot have come and gone already.
        Frames(4);
        ASSERT_TRUE(Loaded(scene)) << "loaded additively";
        EXPECT_TRUE(minigames.MinigameInProgress());
        ASSERT_TRUE(RunUntilUnloaded(scene));
        // With WinThenLose the panel reports both results from one handler, so the second arrives
        // while the scene is still loaded and must leave no entry.
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(minigames.MinigameInProgress());
    }
}

TEST_F(MinigameHostTest, ASecondShowIsRefusedWhileOneIsOpen) {
    // A panel scripted with None never reports a result, so it stays open until Hide is called.
    AddScene("Cleaning", ScriptedMinigame::None);
    AddScene("FruitNinja", ScriptedMinigame::Win);
    ASSERT_TRUE(Show(MinigameType::Cleaning));
    // No frame has run since the first Show, so this covers the time before the Cleaning scene
    // exists.
    EXPECT_FALSE(Show(MinigameType::FruitNinja)) << "while loading";
    Frames(10);
    ASSERT_TRUE(minigames.MinigameInProgress());
    EXPECT_FALSE(Show(MinigameType::FruitNinja)) << "while showing";
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Minigame FruitNinja not opened: Cleaning is still open"));
    // Gives a wrongly accepted request time to load its scene before the check that it is absent.
    Frames(10);
    EXPECT_FALSE(Loaded("FruitNinja"));

    minigames.Hide();
    ASSERT_TRUE(RunUntilUnloaded("Cleaning"));
    EXPECT_TRUE(events.empty()) << "hidden without a result";
    // The same scene was refused above, so only the open minigame can have been the reason.
    ASSERT_TRUE(Show(MinigameType::FruitNinja)) << "free again once unloaded";
    ASSERT_TRUE(RunUntilUnloaded("FruitNinja"));
    EXPECT_EQ(events, (std::vector<std::string>{"FruitNinja won", "win action"}));
}

TEST_F(MinigameHostTest, ASceneWithoutAPanelIsUnloadedAndAMissingSceneLeavesTheHostFree) {
    // The scene parses and builds, but its one object has no components, so there is no panel to
    // find.
    templates.AddScene("Cleaning",
                       *Engine::ObjectTemplate::ParseScene(
                           R"({"scene": "Cleaning", "objects": [{"name": "Empty"}]})", "Cleaning"));
    ASSERT_TRUE(Show(MinigameType::Cleaning));
    Frames(5);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Scene \"Cleaning\" holds no minigame panel; it is unloaded"));
    EXPECT_FALSE(Loaded("Cleaning"));

    // The real scene's component types are not registered here: it cannot be built.
    ASSERT_TRUE(Show(MinigameType::FruitNinja));
    // Show returned true because the failure comes to light only while these frames run.
    Frames(3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Scene \"FruitNinja\" cannot be built"));
    // Acceptance here proves that the failed load released the host.
    EXPECT_TRUE(Show(MinigameType::Cleaning));
    EXPECT_TRUE(events.empty());
}

TEST_F(MinigameHostTest, APanelShownBeforeItIsInitialisedThrows) {
    // No frame runs after the panel is created, so Start, which marks it initialised, has not been
    // called yet.
    auto* panel = Engine::SceneObject::Create("Minigame")->AddComponent<ScriptedMinigame>();
    try {
        panel->Show(true);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), MinigameBase::NotInitializedMessage);
    }
    // The exception must come before the panel's state changes; a refused Show leaves it hidden.
    EXPECT_FALSE(panel->Showing());
}

TEST_F(MinigameHostTest, TheCooldownCountsFromTheLastResult) {
    // With no result yet the whole 120 s count as spent, so nothing remains.
    EXPECT_EQ(minigames.SpentCooldown(), 120);
    EXPECT_EQ(minigames.CooldownRemaining(), 0);
    // A loss starts the cooldown too.
    AddScene("Cleaning", ScriptedMinigame::Lose);
    ASSERT_TRUE(Show(MinigameType::Cleaning));
    ASSERT_TRUE(RunUntilUnloaded("Cleaning"));
    // Frames do not move the fixed clock, so exactly 0 s have passed although the panel took many
    // frames to close.
    EXPECT_EQ(minigames.SpentCooldown(), 0);
    EXPECT_EQ(minigames.CooldownRemaining(), 120);
    Engine::UtcClock::Advance(200);
    EXPECT_EQ(minigames.SpentCooldown(), 200);
    // The remainder is 120 - 200 = -80; it is not clamped at zero, so callers must expect negative
    // values.
    EXPECT_EQ(minigames.CooldownRemaining(), -80);
    // A spent cooldown alone does not permit a start: the answer is still false here.
    EXPECT_FALSE(minigames.CanStartMinigame());
}

} // namespace
