// The fruit games in their real scenes, opened through the minigame host (the dropper, which no
// minigame type names, through the scene manager): the level's needed kinds and lives, one result per
// showing, the time label, the blade's cutting speed (real swipes across a fruit), the launcher's spawn
// points, the splats, the dropper's catches (by hand and by falling), the basket's collider, and level
// data that cannot be played.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "shared/ScriptedHttpClient.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/make-placeholder-sprites/NamedSpriteIds.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"
#include "world/WorldBindings.h"
#include "world/WorldFixture.h"
#include "world/minigames/fruit/Basket.h"
#include "world/minigames/fruit/Blade.h"
#include "world/minigames/fruit/DroppedFruit.h"
#include "world/minigames/fruit/FCInstaller.h"
#include "world/minigames/fruit/FDInstaller.h"
#include "world/minigames/fruit/Fruit.h"
#include "world/minigames/fruit/FruitGamePanel.h"
#include "world/minigames/fruit/FruitGameUI.h"
#include "world/minigames/fruit/FruitLauncher.h"
#include "world/minigames/fruit/FruitSprite.h"
#include "world/minigames/fruit/Splat.h"

namespace {

using namespace Quillmere;

constexpr float Frame = 1.0f / 60.0f;

// Fixture for both fruit scenes. It records results at two levels, from the panel and from the
// minigame host, so that a test can tell what the panel reports from what reaches the host.
class FruitGamesTest : public WorldTests::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The level's time limit follows this clock and not the frame count, so a test can use up
        // the limit by advancing it.
        Engine::UtcClock::Set(1'800'000'000);
        Engine::Random::InitState(31);
        previousResources = Engine::AppFolders::ResourcesPath();
        Engine::AppFolders::SetResourcesPath(resources.Path());
        Engine::UIRegistration::RegisterTypes(registry);
        Engine::RenderComponentTypes::Register(registry);
        Engine::PhysicsComponentTypes::Register(registry);
        WorldBindings::RegisterComponents(registry);
        Engine::SceneObject* ui = Engine::SceneObject::Create("UI");
        blockers = ui->AddComponent<BlockerManager>();
        popups = ui->AddComponent<PopUpManager>();
        // Shared by both scenes and listed ahead of each scene's own bindings. The HTTP client is
        // bound under its interface, so code that asks for one gets the scripted client.
        auto host = [this](Engine::Container& c) {
            c.BindInstance(*blockers);
            c.BindInstance(*popups);
            c.BindInstance<Engine::IHttpClient>(http);
        };
        scenes.SetInstallers(FCInstaller::SceneName, {host, &FCInstaller::InstallBindings});
        scenes.SetInstallers(FDInstaller::SceneName, {host, &FDInstaller::InstallBindings});
        minigames.Initialize(start, scenes);
        minigames.OnMinigameResult.Subscribe(
            [this](MinigameType, bool won) { hostResults.push_back(won ? "won" : "lost"); });
    }
    void TearDown() override {
        // Input, resources path, clock and gravity outlive the test object, so what a test changed
        // is put back here. Gravity comes last, after the base teardown.
        Engine::Input::Instance().Reset();
        Engine::AppFolders::SetResourcesPath(previousResources);
        Engine::UtcClock::UseSystemClock();
        WorldFixture::TearDown();
        Engine::PhysicsWorld2D::Instance().SetGravity({0.0f, -9.81f});
    }

    // A level file with one level of the given id.
    void WriteLevel(const std::string& resource, const std::string& targetKey, const std::string& id,
                    int target, float timeLimit, const std::string& fruitsNeeded) {
        // `fruitsNeeded` is pasted in as it stands, so it has to be a JSON array such as ["Pear"].
        // The temporary stream closes at the end of the statement, which completes the file before
        // a game reads it. The file allows 5 errors, while the tests below count lives from 3.
        std::filesystem::create_directories(resources.Path() / "Data");
        std::ofstream(resources.Path() / "Data" / (resource + ".json"))
            << R"({"gameData": [{"id": ")" << id << R"(", ")" << targetKey << R"(": )" << target
            << R"(, "numErrorsAllowed": 5, "timeLimit": )" << timeLimit << R"(, "fruitsNeeded": )"
            << fruitsNeeded << R"(, "timeBetweenSpawns": 100, "burstChance": 0}]})";
    }
    void WriteCutterLevel(int target, float timeLimit, const std::string& fruitsNeeded) {
        WriteLevel("FNGameData", "numFruitToCut", "easy", target, timeLimit, fruitsNeeded);
    }

    static void Frames(int count, float seconds = Frame) {
        for (int i = 0; i < count; ++i)
            Engine::FrameLoop::RunFrame(seconds);
    }
    static Engine::Scene* Loaded(const std::string& name) {
        return Engine::SceneRegistry::Instance().FindScene(name);
    }
    template <class T> T& InScene(const std::string& name) {
        // The scene must be loaded. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        Engine::Scene* scene = Loaded(name);
        EXPECT_NE(scene, nullptr);
        return scenes.GetContainer(*scene)->Resolve<T>();
    }
    // Opens the cutter through the host and runs until its panel shows (false when it never does).
    bool OpenCutter() {
        // The panel shows some frames after the request, so this polls for up to a second. Loaded
        // is asked first because Panel dereferences the scene it finds, and the results are
        // subscribed to in the very frame the panel appears.
        minigames.Show(MinigameType::FruitNinja, [] {});
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            if (Loaded(FCInstaller::SceneName) && Panel(FCInstaller::SceneName).Showing()) {
                ListenToPanel(FCInstaller::SceneName);
                return true;
            }
        }
        return false;
    }
    FruitGamePanel& Panel(const std::string& scene) {
        return *Loaded(scene)->FindComponent<FruitGamePanel>(true);
    }
    void ListenToPanel(const std::string& scene) {
        FruitGamePanel& panel = Panel(scene);
        // May be called again in mid-test: the list starts empty and the new subscriptions take
        // the place of the old, so results from before the call no longer count.
        panelResults.clear();
        won = panel.OnWin.SubscribeScoped([this] { panelResults.push_back("won"); });
        lost = panel.OnLose.SubscribeScoped([this] { panelResults.push_back("lost"); });
    }
    std::string Label(const std::string& scene, const char* name) {
        Engine::SceneObject* hud =
            Loaded(scene)->FindComponent<FruitGameUI>(true)->GetSceneObject().FindChild(name);
        return hud->GetComponent<Engine::Text>()->GetText();
    }
    // Frames until the scene has come (unless it is there) and gone again; false when it stays.
    bool RunUntilUnloaded(const std::string& name) {
        // A scene that is still loading looks the same as one already gone. `seen` tells them
        // apart: without it the first frame after Show could end the wait with true before the
        // scene had come. The wait gives up after 300 frames, five seconds at the usual step.
        bool seen = Loaded(name);
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            seen = seen || Loaded(name);
            if (seen && !Loaded(name)) return true;
        }
        return false;
    }

    TestSupport::TempDir resources;
    std::filesystem::path previousResources;
    TestSupport::ScriptedHttpClient http;
    BlockerManager* blockers = nullptr;
    PopUpManager* popups = nullptr;
    // Results passed on by the host; `panelResults` holds those of the panel itself since the last
    // ListenToPanel.
    std::vector<std::string> hostResults;
    std::vector<std::string> panelResults;
    Engine::Subscription won, lost;
};

TEST_F(FruitGamesTest, TheNeededKindsCountDownAndOthersCostALifeWithOneResultPerShowing) {
    using F = FruitType;
    struct Case {
        const char* name;
        int target;
        const char* fruitsNeeded;
        std::vector<F> cuts;
        std::vector<std::string> results;
        std::string remaining;
        int livesLeft;
    };
    // Lives start at 3. First case: two berries take 3 down to 1 and the banana takes one life.
    // Second: the third wrong cut loses, and the fourth still takes the lives from 0 to -1 without
    // a second result. Third: with a target of 0 the first apple gives -1 and wins, the next gives
    // -2 and adds nothing.
    const Case cases[] = {
        {"\"Berry\" makes raspberries and strawberries count",
         3,
         R"(["Berry"])",
         {F::Raspberry, F::Strawberry, F::Banana},
         {},
         "Fruit Remaining: 1",
         2},
        {"with nothing needed the third cut loses, once",
         3,
         "[]",
         {F::Raspberry, F::Apple, F::Cabbage, F::Tomato},
         {"lost"},
         "Fruit Remaining: 3",
         -1},
        {"with 0 to cut the first needed cut wins, once",
         0,
         R"(["Apple"])",
         {F::Apple, F::Apple},
         {"won"},
         "Fruit Remaining: -2",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostResults.clear();
        WriteCutterLevel(c.target, 60, c.fruitsNeeded);
        ASSERT_TRUE(OpenCutter());
        auto& manager = InScene<FruitGameManager>(FCInstaller::SceneName);
        for (F kind : c.cuts)
            manager.FruitScored(kind);
        EXPECT_EQ(panelResults, c.results);
        EXPECT_EQ(Label(FCInstaller::SceneName, "FruitNeeded"), c.remaining);
        EXPECT_EQ(InScene<FruitGameUI>(FCInstaller::SceneName).NumErrorsRemaining(), c.livesLeft);
        // A showing with a result closes by itself; one without stays open and has to be hidden,
        // or the wait below would run out.
        if (c.results.empty()) minigames.Hide();
        ASSERT_TRUE(RunUntilUnloaded(FCInstaller::SceneName));
        EXPECT_EQ(hostResults, c.results);
    }
}

TEST_F(FruitGamesTest, TheTimeLabelShowsWholeSecondsAndTheTimeOutAfterAWinIsNoLoss) {
    WriteCutterLevel(1, 90, R"(["Pear"])");
    ASSERT_TRUE(OpenCutter());
    EXPECT_EQ(Label(FCInstaller::SceneName, "TimeLeft"), "Time Left: 1:30");
    InScene<FruitGameManager>(FCInstaller::SceneName).FruitScored(FruitType::Pear);
    EXPECT_EQ(panelResults, std::vector<std::string>{"won"});
    ListenToPanel(FCInstaller::SceneName);
    Engine::UtcClock::Advance(91);
    Frames(30);
    EXPECT_TRUE(panelResults.empty()) << "no loss after the win";

    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off and not rounded, so 59.7 shows 59 and 0.4 shows 0. A negative time is
    // held at zero, and seconds below ten get a leading 0, as in 1:01.
    for (const Case& c : {Case{59.7f, "Time Left: 0:59"}, Case{-1.0f, "Time Left: 0:00"},
                          Case{0.4f, "Time Left: 0:00"}, Case{61.0f, "Time Left: 1:01"}}) {
        EXPECT_EQ(FruitGameUI::TimeLeftText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(FruitGamesTest, AFractionalLimitRunsOutAtZeroAndLosesOnce) {
    WriteCutterLevel(2, 1.5f, R"(["Pear"])");
    ASSERT_TRUE(OpenCutter());
    Frames(20);
    // The clock moves in whole seconds, so a limit of 1.5 is passed without being hit: 0.5 is left
    // after one second and -0.5 after two. The two further seconds would bring out a second loss.
    for (int second = 0; second < 4; ++second) {
        Engine::UtcClock::Advance(1);
        Frames(2);
    }
    EXPECT_EQ(Label(FCInstaller::SceneName, "TimeLeft"), "Time Left: 0:00");
    EXPECT_EQ(panelResults, std::vector<std::string>{"lost"});
}

TEST_F(FruitGamesTest, TheBladeCutsOnlyWhenDistanceTimesFrameTimeIsAboveTheLimit) {
    WriteCutterLevel(5, 60, R"(["Pear"])");
    ASSERT_TRUE(OpenCutter());
    auto& blade = *Loaded(FCInstaller::SceneName)->FindComponent<Blade>();
    auto& queue = Engine::Input::Instance().GetQueue();
    queue.MouseDown(0, {500, 500});
    Frames(1);
    // IsCutting follows the button, while CutsNow also asks for speed; the first frame of a swipe
    // has no earlier position to measure a distance from.
    EXPECT_TRUE(blade.IsCutting());
    EXPECT_FALSE(blade.CutsNow()) << "the first frame of a swipe";
    // The frame time is the same for both moves, so the distance decides: 0.02 on this one and
    // 299.98 on the next.
    queue.MouseMove({500.02f, 500});
    Frames(1);
    EXPECT_FALSE(blade.CutsNow()) << "a slow swipe";
    queue.MouseMove({800, 500});
    Frames(1);
    EXPECT_TRUE(blade.CutsNow());
    queue.MouseUp(0, {800, 500});
    Frames(1);
    EXPECT_FALSE(blade.CutsNow());
}

TEST_F(FruitGamesTest, AFastSwipeAcrossAFruitCutsItOnceAndASlowOneDoesNot) {
    WriteCutterLevel(5, 60, R"(["Pear"])");
    ASSERT_TRUE(OpenCutter());
    Engine::Scene& scene = *Loaded(FCInstaller::SceneName);
    const Engine::Camera& camera = *scene.FindComponent<Engine::Camera>();
    auto screen = [&](float x, float y) {
        const Engine::Vec3 at = camera.WorldToScreenPoint({x, y, 0});
        return Engine::Vec2{at.x, at.y};
    };
    auto& factory = InScene<Fruit::Factory>(FCInstaller::SceneName);
    auto& queue = Engine::Input::Instance().GetQueue();
    struct Case {
        const char* name;
        float step; // world units the pointer moves a frame: the fast one crosses the fruit in several
                    // frames, as physics steps only in some of them
        const char* remaining;
    };
    // Both swipes cross x = 0, where the fruit is put, the slow one from -0.06 to 0.06 and the
    // fast one from -90 to 90. The slow one therefore fails for want of speed and not for missing
    // the fruit. It runs first and cuts nothing, so the fast case starts from 5 and ends at 4.
    for (const Case& c :
         {Case{"slow", 0.02f, "Fruit Remaining: 5"}, Case{"fast", 30.0f, "Fruit Remaining: 4"}}) {
        SCOPED_TRACE(c.name);
        Engine::Handle<Fruit> fruit(factory.Create({0, 300, 0}, {0, 0}, FruitType::Pear));
        for (int i = 0; i < 10 && !fruit->IsLive(); ++i)
            Frames(1);
        queue.MouseDown(0, screen(-3 * c.step, 300));
        Frames(1);
        for (int i = -2; i <= 3; ++i) {
            queue.MouseMove(screen(static_cast<float>(i) * c.step, 300));
            Frames(1);
        }
        queue.MouseUp(0, screen(3 * c.step, 300));
        Frames(2);
        EXPECT_EQ(Label(FCInstaller::SceneName, "FruitNeeded"), c.remaining);
        // The handle turns false once the cut has destroyed its fruit. The slow case leaves its
        // fruit behind, and the next swipe could meet it too if it stayed.
        if (fruit) Engine::SceneObject::Destroy(&fruit->GetSceneObject());
        Frames(1);
    }
}

TEST_F(FruitGamesTest, LaunchesNeverReuseThePreviousPointAndDrawEveryKind) {
    WriteCutterLevel(5, 60, R"(["Pear"])");
    ASSERT_TRUE(OpenCutter());
    auto& launcher = *Loaded(FCInstaller::SceneName)->FindComponent<FruitLauncher>();
    int previous = launcher.LastSpawnUsed();
    for (int i = 0; i < 200; ++i) {
        launcher.GetSpawnPoint();
        EXPECT_NE(launcher.LastSpawnUsed(), previous);
        previous = launcher.LastSpawnUsed();
    }
    std::set<FruitType> kinds;
    // The seed set in SetUp makes these draws repeat from run to run, so a kind is not missed by
    // chance now and then.
    for (int i = 0; i < 500; ++i)
        kinds.insert(launcher.GetRandomFruit());
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(FruitKindCount));
    EXPECT_TRUE(kinds.count(FruitType::Apple));

    // One spawn point: used every time.
    Engine::SceneObject* single = Engine::SceneObject::Create("Launcher");
    // Kept inactive while it is put together, so that the launcher becomes active with its one
    // point in place.
    single->SetActive(false);
    Engine::SceneObject* point = Engine::SceneObject::Create("Only", single);
    auto* lone = single->AddComponent<FruitLauncher>();
    single->SetActive(true);
    // Leaving out the previous point would leave none to choose here, so the rule against repeats
    // has to give way.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(&lone->GetSpawnPoint(), &point->GetTransform());
}

TEST_F(FruitGamesTest, ACabbageCutLeavesAGreenSplatWithTheWrongCutMarkEvenWhenNeeded) {
    WriteCutterLevel(5, 60, R"(["Cabbage"])");
    ASSERT_TRUE(OpenCutter());
    Frames(10);
    Fruit* fruit =
        InScene<Fruit::Factory>(FCInstaller::SceneName).Create({0, 0, 0}, {0, 0}, FruitType::Cabbage);
    for (int i = 0; i < 10 && !fruit->IsLive(); ++i)
        Frames(1);
    ASSERT_TRUE(fruit->IsLive());
    Engine::SceneObject* bladeObject =
        &Loaded(FCInstaller::SceneName)->FindComponent<Blade>()->GetSceneObject();
    // The contact is handed to the fruit directly, with no swipe going on, and twice: the second
    // must not take the count from 4 to 3.
    Engine::Collision2D contact;
    contact.otherObject = bladeObject;
    fruit->OnCollisionEnter2D(contact);
    fruit->OnCollisionEnter2D(contact);
    EXPECT_EQ(Label(FCInstaller::SceneName, "FruitNeeded"), "Fruit Remaining: 4") << "counted once";
    Splat* splat = nullptr;
    // The splat may not exist yet, so it is looked up again after each frame, and the loop ends
    // once its mark is active as well.
    for (int i = 0; i < 10 && !(splat && splat->ErrorMark()->GetSceneObject().IsActiveSelf()); ++i) {
        Frames(1);
        splat = Loaded(FCInstaller::SceneName)->FindComponent<Splat>();
    }
    ASSERT_NE(splat, nullptr);
    // The expected colour is 137, 192 and 88 out of 255. The mark goes with the cabbage itself and
    // not with the level's needs, since this level asks for cabbages and the cut was counted.
    const Engine::Colour colour = splat->Renderer()->GetColour();
    EXPECT_NEAR(colour.r, 0.5372549f, 1e-5);
    EXPECT_NEAR(colour.g, 0.7529413f, 1e-5);
    EXPECT_NEAR(colour.b, 0.345098f, 1e-5);
    EXPECT_TRUE(splat->ErrorMark()->GetSceneObject().IsActiveSelf());
    EXPECT_NE(Loaded(FCInstaller::SceneName)->FindComponent<CutFruit>(), nullptr) << "its two halves";
}

// Adds the dropper's scene, which is loaded without the host, so its tests go by `panelResults`
// and the HUD's counts.
class FruitDropperTest : public FruitGamesTest {
protected:
    bool OpenDropper() {
        scenes.LoadSceneAsync(FDInstaller::SceneName, Engine::SceneManager::LoadSceneMode::Additive);
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            if (Loaded(FDInstaller::SceneName) && Panel(FDInstaller::SceneName).IsInitialized()) {
                ListenToPanel(FDInstaller::SceneName);
                Panel(FDInstaller::SceneName).Show(true);
                return true;
            }
        }
        return false;
    }
    DroppedFruit& Drop(FruitType kind) {
        // The kind is set some frames after Create, so this waits for it to match. The reference
        // is good until the fruit is destroyed, which can happen in a frame after a touch.
        DroppedFruit* fruit =
            InScene<DroppedFruit::Factory>(FDInstaller::SceneName).Create({300, 400, 0}, {0, 0}, kind);
        for (int i = 0; i < 10 && fruit->Kind() != kind; ++i)
            Frames(1);
        return *fruit;
    }
    void Touch(DroppedFruit& fruit, const char* object) {
        Engine::Collision2D contact;
        // The first root object is the fallback, so otherObject is set even when no root has the
        // wanted name; a misspelt name would then touch that first root.
        contact.otherObject = Loaded(FDInstaller::SceneName)->GetRootObjects().front();
        for (Engine::SceneObject* root : Loaded(FDInstaller::SceneName)->GetRootObjects())
            if (root->GetName() == object) contact.otherObject = root;
        fruit.OnCollisionEnter2D(contact);
    }
};

TEST_F(FruitDropperTest, CatchesOfBerryAndPearCountWrongOnesLoseOnceAndGrassIsNoError) {
    WriteLevel("FDGameData", "numFruitToCatch", "easy", 5, 60, R"(["Berry", "Pear"])");
    ASSERT_TRUE(OpenDropper());
    auto& ui = *Loaded(FDInstaller::SceneName)->FindComponent<FruitGameUI>();
    for (FruitType kind : {FruitType::Raspberry, FruitType::Strawberry, FruitType::Pear})
        Touch(Drop(kind), "Basket");
    EXPECT_EQ(ui.NumFruitNeeded(), 2);

    // The three touches come with no frame between them, so the fruit still exists; the first
    // alone takes the count from 2 to 1.
    DroppedFruit& twice = Drop(FruitType::Pear);
    Touch(twice, "Basket");
    Touch(twice, "Basket");
    Touch(twice, "Grass");
    EXPECT_EQ(ui.NumFruitNeeded(), 1) << "a dropped fruit counts once";

    Touch(Drop(FruitType::Cabbage), "Grass");
    EXPECT_EQ(ui.NumErrorsRemaining(), 3) << "grass is no error";

    // Four wrong catches against three lives: the third loses and the fourth must not report
    // again. One fruit is still needed, so no win comes in between.
    for (FruitType kind : {FruitType::Apple, FruitType::Banana, FruitType::Tomato, FruitType::Orange})
        Touch(Drop(kind), "Basket");
    EXPECT_EQ(panelResults, std::vector<std::string>{"lost"});
}

TEST_F(FruitDropperTest, AFruitFallingIntoTheBasketIsCaughtOnceAndOneOnTheGrassSplats) {
    WriteLevel("FDGameData", "numFruitToCatch", "easy", 5, 60, R"(["Pear"])");
    ASSERT_TRUE(OpenDropper());
    EXPECT_EQ(Engine::PhysicsWorld2D::Instance().GetLengthScale(), 100.0f) << "pixel-sized";
    auto& ui = *Loaded(FDInstaller::SceneName)->FindComponent<FruitGameUI>();
    auto& factory = InScene<DroppedFruit::Factory>(FDInstaller::SceneName);
    // One fruit is dropped above the basket and one far to its side, and physics does the rest.
    // The handles turn false when the fruits are destroyed; the loop ends when both are gone or
    // after 180 frames, three seconds.
    Engine::Handle<DroppedFruit> caught(factory.Create({0, 150, 0}, {0, 10}, FruitType::Pear));
    Engine::Handle<DroppedFruit> missed(factory.Create({400, 150, 0}, {0, 10}, FruitType::Pumpkin));
    for (int i = 0; i < 180 && (caught || missed); ++i)
        Frames(1);
    EXPECT_FALSE(caught) << "gone after its catch";
    EXPECT_FALSE(missed) << "gone after landing";
    // The pear takes 5 down to 4. The pumpkin is not needed by the level, yet its landing on the
    // grass costs no life.
    EXPECT_EQ(ui.NumFruitNeeded(), 4);
    EXPECT_EQ(ui.NumErrorsRemaining(), 3);
    Splat* splat = Loaded(FDInstaller::SceneName)->FindComponent<Splat>();
    ASSERT_NE(splat, nullptr);
    EXPECT_TRUE(splat->ErrorMark()->GetSceneObject().IsActiveSelf()) << "a pumpkin is a vegetable";
}

TEST_F(FruitGamesTest, LevelDataThatCannotBePlayedIsReportedOnceAndTheHostUnloads) {
    struct Case {
        const char* name;
        std::string file; // empty: no file
        bool noSpawnPoint;
        const char* cause;
    };
    const std::string easy =
        R"({"gameData": [{"id": "easy", "numFruitToCut": 2, "timeLimit": 30, "fruitsNeeded": )";
    const Case cases[] = {
        {"no file", "", false, "FNGameData file failed to deserialise"},
        {"unreadable", "{\"gameData\": [", false, "FNGameData file failed to deserialise"},
        {"no level easy", R"({"gameData": [{"id": "hard"}]})", false, "FNGameData has no level \"easy\""},
        {"no such kind", easy + R"(["Berry", "Kiwi"]}]})", false, "\"Kiwi\", which is no FruitType"},
        {"no spawn point", easy + R"(["Berry"]}]})", true, "FruitLauncher has no spawn point"},
    };
    // The shipped scene's text is read once and parsed anew for each case, so that removing the
    // launcher's children, which are its spawn points, does not carry over into another case.
    const std::string sceneText =
        *Engine::Files::ReadText(ROOSTEL_SOURCE_DIR "/assets/scenes/FruitNinja.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostResults.clear();
        std::filesystem::remove_all(resources.Path() / "Data");
        if (!c.file.empty()) {
            std::filesystem::create_directories(resources.Path() / "Data");
            std::ofstream(resources.Path() / "Data" / "FNGameData.json") << c.file;
        }
        auto tree = Engine::Json::Value::parse(sceneText);
        if (c.noSpawnPoint) {
            for (auto& object : tree["objects"])
                if (object["name"] == "FruitLauncher") object.erase("children");
        }
        templates.AddScene(FCInstaller::SceneName,
                           *Engine::ObjectTemplate::ParseScene(tree.dump(), FCInstaller::SceneName));
        // Capturing starts after the scene is prepared, so the single error expected is one raised
        // by the showing itself.
        TestSupport::LogCapture log;
        minigames.Show(MinigameType::FruitNinja, [] {});
        ASSERT_TRUE(RunUntilUnloaded(FCInstaller::SceneName));
        const auto errors = log.Messages(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.cause), std::string::npos) << errors[0];
        // A showing that cannot start counts neither as won nor as lost, and the host has to be
        // free again for the next one.
        EXPECT_TRUE(hostResults.empty());
        EXPECT_FALSE(minigames.MinigameInProgress());
    }
}

// The placeholder tool draws (and the sprite lint checks) every sprite the fruit games ask for.
TEST(FruitLevelContent, ThePlaceholderToolListsEverySpriteTheFruitGamesBuild) {
    const auto listed = Quillmere::NamedSpriteIds::FruitSpriteIds();
    const std::set<std::string> known(listed.begin(), listed.end());
    std::set<std::string> built = {"splat1", "splat2"};
    // A kind is one bit, so bit 3 stands for the value 8. Each kind gives three sprites, the whole
    // fruit and its two halves, and the two splats come on top.
    for (int bit = 0; bit < FruitKindCount; ++bit) {
        const std::string kind = FruitSpriteName(static_cast<FruitType>(1 << bit));
        ASSERT_FALSE(kind.empty()) << bit;
        built.insert({kind, kind + "_cut_left", kind + "_cut_right"});
    }
    // The sets are compared whole, so a sprite missing from the tool's list fails, and so does one
    // that no fruit game builds.
    EXPECT_EQ(known, built);
}

// The shipped level files: readable, with the three levels, and every needed name a FruitType member.
TEST(FruitLevelContent, EveryShippedLevelStartsWithKnownKinds) {
    const std::filesystem::path previous = Engine::AppFolders::ResourcesPath();
    Engine::AppFolders::SetResourcesPath(ROOSTEL_SOURCE_DIR "/assets/resources");
    for (const auto& [resource, key] :
         {std::pair{"FNGameData", "numFruitToCut"}, std::pair{"FDGameData", "numFruitToCatch"}}) {
        const FruitLevelData data(resource, key);
        for (const char* level : {"easy", "medium", "hard"}) {
            // The result holds either the reason for a failure, as a string, or the level. `cause`
            // points into `loaded` and is null when the level was read.
            const auto loaded = data.LoadLevel(level);
            const std::string* cause = std::get_if<std::string>(&loaded);
            EXPECT_EQ(cause, nullptr) << resource << " " << level << ": " << (cause ? *cause : "");
            // std::get throws when the variant holds the other type, hence the guard. The checks
            // are EXPECT, as an ASSERT would leave the test before the resources path is put back.
            if (!cause) {
                const auto& start = std::get<FruitLevelData::Start>(loaded);
                EXPECT_GT(start.level.numFruitNeeded, 0) << resource << " " << level;
                EXPECT_NE(start.needed, FruitType::None) << resource << " " << level;
            }
        }
    }
    Engine::AppFolders::SetResourcesPath(previous);
}

} // namespace

namespace {

class BasketColliderTest : public TestSupport::FrameFixture {};

// A bundle's sprite comes at 100 pixels a unit; the fruit scenes measure in pixels.
TEST(FruitSpriteUnits, ABundlesSpriteIsDrawnAndOutlinedOneUnitPerPixel) {
    Engine::Sprite::Settings settings;
    settings.name = "pear";
    // With the pivot a quarter of the way across 64 pixels and half way up 32, the outline runs
    // from -16 to 48 across and from -16 to 16 upwards.
    settings.pivot = {0.25f, 0.5f};
    const auto texture = std::make_shared<Engine::Texture>(64, 32);
    const auto packed = Engine::Sprite::Create(texture, settings);
    const auto scene = Quillmere::FruitSprite::InSceneUnits(packed);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetName(), "pear");
    EXPECT_EQ(scene->GetTexture(), texture);
    EXPECT_EQ(scene->GetPivot(), packed->GetPivot());
    EXPECT_EQ(scene->GetWorldSize(), (Engine::Vec2{64, 32}));
    ASSERT_EQ(scene->GetPhysicsShapeCount(), 1);
    EXPECT_EQ(scene->GetPhysicsShape(0),
              (std::vector<Engine::Vec2>{{-16, -16}, {48, -16}, {48, 16}, {-16, 16}}))
        << "the picture's own outline, in pixels around the pivot";
    // Converting a second time gives back the same sprite object, so a caller need not know
    // whether the picture was converted before.
    EXPECT_EQ(Quillmere::FruitSprite::InSceneUnits(scene), scene) << "already in pixels";
    EXPECT_EQ(Quillmere::FruitSprite::InSceneUnits(nullptr), nullptr);
}

TEST_F(BasketColliderTest, TheBasketTakesItsSpritesOutlinesAtFullSizeOrKeepsItsOwn) {
    Engine::Sprite::Settings settings;
    settings.name = "basket";
    settings.physicsShapes = {{{0, 0}, {2, 0}, {0, 2}}, {{1, 1}, {3, 1}, {3, 3}}};
    const auto outlined = Engine::Sprite::Create(std::make_shared<Engine::Texture>(8, 8), settings);
    const std::vector<Engine::Vec2> own = {{-1, -1}, {1, -1}, {1, 1}};
    for (bool withOutlines : {true, false}) {
        SCOPED_TRACE(withOutlines ? "outlined sprite" : "no sprite");
        Engine::SceneObject* object = Engine::SceneObject::Create("Basket");
        auto* collider = object->AddComponent<Engine::PolygonCollider2D>();
        // The collider starts with one path of its own, which tells the two passes apart: the
        // sprite's two outlines must replace it, and without a sprite it must stay unchanged.
        collider->SetPathCount(1);
        collider->SetPath(0, own);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        if (withOutlines) renderer->SetSprite(outlined);
        object->AddComponent<Quillmere::Basket>()->ConfigurePolygonCollider();
        if (withOutlines) {
            ASSERT_EQ(collider->GetPathCount(), 2);
            EXPECT_EQ(collider->GetPath(1), (std::vector<Engine::Vec2>{{1, 1}, {3, 1}, {3, 3}}))
                << "not shrunk";
        } else {
            ASSERT_EQ(collider->GetPathCount(), 1);
            EXPECT_EQ(collider->GetPath(0), own);
        }
    }
}

} // namespace
