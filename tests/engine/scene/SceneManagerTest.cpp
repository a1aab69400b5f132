/*
 * Tests scene loading by running a real SceneManager over small JSON scenes that the fixture
 * writes out. SetUp registers the component types under the names the scenes use, and installers
 * bind what a scene's own container offers. A load builds the objects, injects them from that
 * container and wakes them; frames then drive ticks, async progress and queued unloads. Components
 * and bound classes report into one file-wide journal, so tests can compare the order in which
 * objects and containers go away. Failed loads and scenes switched from inside Tick or Awake are
 * covered as well.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateFixture.h"

namespace {

using Engine::Container;
using Engine::Handle;
using Engine::LogLevel;
using Engine::Scene;
using Engine::SceneManager;
using Engine::SceneObject;
using Engine::SceneRegistry;
using Mode = Engine::SceneManager::LoadSceneMode;

// Shared by the whole file because the loader and the containers create the objects, so no test
// can pass them a list. SetUp empties it for each test.
std::vector<std::string> journal;

struct Marker : Engine::Component {
    std::string Label;
};

// Moves its object into the scene that survives loads, as a music player would.
struct Survivor : Engine::Component {
protected:
    void Awake() override { SceneObject::DontDestroyOnLoad(&GetSceneObject()); }
};

// Has no behaviour; finding one tells a test that the Cleaning scene is loaded.
struct MinigameBase : Engine::Component {};

// Notes the frames of its first callbacks.
struct FrameJournal : Engine::Component {
protected:
    void Start() override { journal.push_back("Start " + std::to_string(Engine::Time::frameCount())); }
    void Update() override {
        if (!std::exchange(_updated, true))
            journal.push_back("Update " + std::to_string(Engine::Time::frameCount()));
    }

private:
    bool _updated = false;
};

// Stands for a manager owned by a scene's container. Its destructor entry marks when that
// container lets go of it, and ticks counts the frames that reached it.
struct BirdCounter : Engine::ITickable {
    int ticks = 0;
    ~BirdCounter() override { journal.push_back("manager gone"); }
    void Tick() override { ++ticks; }
};

// A scene component bound by the installer, and one that only the registry knows: both are injected
// before they wake.
struct Hud : Engine::Component {
    BirdCounter* counter = nullptr;
    bool injectedAtAwake = false;
    // Found by its method name: Hud spells it Initialise and Banner Initialize, and both get
    // called with the counter.
    void Initialise(BirdCounter& given) { counter = &given; }

protected:
    void Awake() override { injectedAtAwake = counter != nullptr; }
    // The text depends on whether the pointer was ever set; that the manager outlives the Hud is
    // shown by this entry coming before "manager gone".
    void OnDestroy() override { journal.push_back(counter ? "hud gone, manager alive" : "hud gone"); }
};
struct Banner : Engine::Component {
    BirdCounter* counter = nullptr;
    bool injectedAtAwake = false;
    void Initialize(BirdCounter& given) { counter = &given; }

protected:
    void Awake() override { injectedAtAwake = counter != nullptr; }
};

// A minigame part that needs a manager of the scene it is played over.
struct Scorer : Engine::Component {
    BirdCounter* counter = nullptr;
    void Initialise(BirdCounter& given) { counter = &given; }

protected:
    void OnDestroy() override { journal.push_back(GetSceneObject().GetName() + " gone"); }
};

class SceneManagerTest : public TestSupport::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        journal.clear();
        // Types must be registered before a scene that names them is built. Ghost, named by the
        // Broken scene, is not registered, so that file can be read but not built.
        registry.Register<Marker>("Marker").Property("Label", &Marker::Label);
        registry.Register<Survivor>("Survivor");
        registry.Register<MinigameBase>("MinigameBase");
        registry.Register<FrameJournal>("FrameJournal");
        registry.Register<Hud>("Hud");
        registry.Register<Banner>("Banner");
        registry.Register<Scorer>("Scorer");
        WriteScene("LoginScene", R"({"scene": "LoginScene", "objects": [
            {"name": "Login", "components": [{"type": "Marker", "properties": {"Label": "login"}}]},
            {"name": "Music", "components": [{"type": "Survivor"}]}
        ]})");
        WriteScene("MainScene", R"({"scene": "MainScene", "objects": [
            {"name": "Canvas", "children": [
                {"name": "Hud", "components": [{"type": "Hud"}]},
                {"name": "Banner", "active": false, "components": [{"type": "Banner"}]}
            ]}
        ]})");
        WriteScene(
            "Cleaning",
            R"({"scene": "Cleaning", "objects": [{"name": "Puzzle", "components": [{"type": "MinigameBase"}]}]})");
        WriteScene(
            "Timed",
            R"({"scene": "Timed", "objects": [{"name": "A", "components": [{"type": "FrameJournal"}]}]})");
        WriteScene("Broken",
                   R"({"scene": "Broken", "objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})");
        project.Start();
    }

    void TearDown() override {
        // The manager was built on the base fixture's templates, so it goes before the base cleans
        // up.
        manager.reset();
        TemplateFixture::TearDown();
    }

    // Gives MainScene two installers that fill the same container: one makes a single BirdCounter
    // and has it ticked, the other binds the Hud found in the scene. Call it before loading
    // MainScene, since the container is filled during the load.
    void InstallMain() {
        manager->SetInstallers("MainScene",
                               {[](Container& container) {
                                    container.BindSingle<BirdCounter>();
                                    container.BindTickable<BirdCounter>();
                                },
                                [](Container& container) { container.BindSceneInstance<Hud>().Eager(); }});
    }

    static Scene* Find(const char* name) { return SceneRegistry::Instance().FindScene(name); }

    Container project{"Project"};
    std::unique_ptr<SceneManager> manager = std::make_unique<SceneManager>(templates, project);
};

TEST_F(SceneManagerTest, AsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
    manager->LoadScene("LoginScene");
    auto operation = manager->LoadSceneAsync("MainScene");
    // Set before any frame has run: by the third frame the load would otherwise build the scene.
    operation->SetAllowSceneActivation(false);
    int completions = 0;
    auto subscription = operation->OnCompleted.SubscribeScoped([&] { ++completions; });

    std::vector<float> progress;
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames(1);
        progress.push_back(operation->GetProgress());
    }
    // Two frames of loading add 0.45 each. At 0.9 what is left is the activation, so the third and
    // fourth frames change nothing.
    EXPECT_EQ(progress, (std::vector<float>{0.45f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(Find("MainScene"), nullptr);
    EXPECT_EQ(SceneRegistry::Instance().GetActiveScene().GetName(), "LoginScene");

    operation->SetAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(operation->GetScene(), nullptr);
    EXPECT_EQ(&SceneRegistry::Instance().GetActiveScene(), operation->GetScene());
    EXPECT_EQ(Find("LoginScene"), nullptr) << "a single load replaces the scene";
}

// Loads advance before the frame's Start calls, so a scene built by a frame starts and updates in it.
TEST_F(SceneManagerTest, AnAsyncLoadStartsItsSceneInTheFrameThatBuildsIt) {
    auto operation = manager->LoadSceneAsync("Timed");
    // Two frames go to loading and the third builds. The journal holds frame numbers, so "Start 3"
    // and "Update 3" prove that no frame passes between building and the first callbacks.
    RunFrames(2);
    EXPECT_FALSE(operation->IsDone());
    RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(journal, (std::vector<std::string>{"Start 3", "Update 3"}));
}

TEST_F(SceneManagerTest, ReloadKeepsSurvivorsDestroysTheRestAndRaisesActiveSceneChanged) {
    std::vector<std::string> changes;
    auto subscription = manager->OnActiveSceneChanged.SubscribeScoped([&](Scene* previous, Scene* next) {
        changes.push_back((previous ? previous->GetName() : "-") + " > " + (next ? next->GetName() : "-"));
    });
    manager->LoadScene("LoginScene");
    // Handles rather than raw pointers, because the reload destroys the login object and the test
    // must be able to ask whether it is gone.
    Handle<Marker> login = manager->FindFirstComponent<Marker>();
    Handle<Survivor> music = manager->FindFirstComponent<Survivor>();
    ASSERT_TRUE(login);
    ASSERT_TRUE(music);

    manager->LoadScene("LoginScene");
    EXPECT_FALSE(login) << "the first load's objects are gone";
    Marker* reloaded = manager->FindFirstComponent<Marker>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, login.Get());
    ASSERT_TRUE(music) << "the object marked to survive stays";
    EXPECT_EQ(music->GetSceneObject().GetScene(), &SceneRegistry::Instance().GetDontDestroyOnLoadScene());
    EXPECT_EQ(SceneRegistry::Instance().GetLoadedScenes().size(), 1u);
    // A reload makes a new Scene, so it counts as a change even though both names are equal. The
    // "-" stands for the null previous scene of the first load.
    EXPECT_EQ(changes, (std::vector<std::string>{"- > LoginScene", "LoginScene > LoginScene"}));
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnloadByNameWithCallback) {
    manager->LoadScene("LoginScene");
    auto operation = manager->LoadSceneAsync("Cleaning", Mode::Additive);
    while (!operation->IsDone())
        RunFrames(1);
    EXPECT_EQ(SceneRegistry::Instance().GetActiveScene().GetName(), "LoginScene")
        << "additive loads leave the active scene";
    ASSERT_NE(manager->FindFirstComponent<MinigameBase>(), nullptr);
    // An additive scene gets its own container even with no installers set for it.
    EXPECT_NE(manager->GetContainer(*operation->GetScene()), nullptr);

    int unloaded = 0;
    manager->UnloadSceneAsync("Cleaning", [&] { ++unloaded; });
    EXPECT_EQ(unloaded, 0) << "unloading happens on the next frame";
    RunFrames(1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(Find("Cleaning"), nullptr);
    EXPECT_EQ(manager->FindFirstComponent<MinigameBase>(), nullptr);
    EXPECT_NE(manager->FindFirstComponent<Marker>(), nullptr) << "the main scene is untouched";

    // Asking again for a scene that is gone logs an error and leaves the callback uncalled, so the
    // count stays at 1.
    manager->UnloadSceneAsync("Cleaning", [&] { ++unloaded; });
    RunFrames(1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene \"Cleaning\" is not loaded and cannot be unloaded"));
}

TEST_F(SceneManagerTest, SceneContainerInjectsComponentsBeforeTheyWakeTicksAndGoesAfterTheObjects) {
    InstallMain();
    manager->LoadScene("MainScene");
    Hud* hud = manager->FindFirstComponent<Hud>();
    // Passing true includes inactive objects; the Banner's object is inactive in the file and the
    // plain search would miss it.
    Banner* banner = manager->FindFirstComponent<Banner>(true);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(banner, nullptr);
    Container* container = manager->GetContainer(SceneRegistry::Instance().GetActiveScene());
    ASSERT_NE(container, nullptr);
    BirdCounter& counter = container->Resolve<BirdCounter>();
    EXPECT_EQ(hud->counter, &counter);
    EXPECT_TRUE(hud->injectedAtAwake);
    EXPECT_EQ(banner->counter, &counter)
        << "an unbound scene component with an injected method is injected too";
    EXPECT_FALSE(banner->IsActiveAndEnabled()) << "its object keeps the scene's active flag";

    RunFrames(3);
    EXPECT_EQ(counter.ticks, 3);

    manager->LoadScene("LoginScene");
    EXPECT_EQ(journal, (std::vector<std::string>{"hud gone, manager alive", "manager gone"}));
}

// A ticking manager that switches to the login scene at once, as a "back to login" would.
SceneManager* switcher = nullptr;
bool switcherOutlivedItsCall = false;
struct LoginSwitcher : Engine::ITickable {
    ~LoginSwitcher() override { journal.push_back("switcher gone"); }
    void Tick() override {
        // This call removes the scene whose container owns this very object, in the middle of its
        // Tick, so the container must stay until the ticks are over. The check afterwards reads
        // just file-wide variables: had the destructor run during the call, "switcher gone" would
        // already be in the journal.
        switcher->LoadScene("LoginScene");
        switcherOutlivedItsCall = std::find(journal.begin(), journal.end(), "switcher gone") == journal.end();
    }
};

TEST_F(SceneManagerTest, ATickThatSwitchesScenesFreesTheOldContainersOnlyAfterTheTicks) {
    InstallMain();
    manager->SetInstallers("Cleaning", {[](Container& container) {
                               container.BindSingle<LoginSwitcher>();
                               container.BindTickable<LoginSwitcher>();
                           }});
    // Three scenes are stacked here, and the two copies of MainScene each have a BirdCounter,
    // hence two "manager gone" entries below.
    manager->LoadScene("MainScene");
    manager->LoadScene("Cleaning", Mode::Additive);
    // A second main scene ticks after the switching one.
    manager->LoadScene("MainScene", Mode::Additive);
    switcher = manager.get();
    switcherOutlivedItsCall = false;
    journal.clear();

    RunFrames(1);
    EXPECT_TRUE(switcherOutlivedItsCall);
    EXPECT_EQ(SceneRegistry::Instance().GetLoadedScenes().size(), 1u);
    EXPECT_EQ(SceneRegistry::Instance().GetActiveScene().GetName(), "LoginScene");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "switcher gone"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "manager gone"), 2);
}

// A boot scene whose only part forwards to the login scene as soon as it wakes.
struct Forwarder : Engine::Component {
protected:
    // Runs while the Boot scene is still being loaded. When LoadScene returns, that scene has been
    // replaced, yet the object's name is read afterwards, so its memory has to last.
    void Awake() override {
        switcher->LoadScene("LoginScene");
        journal.push_back("forwarded from " + GetSceneObject().GetName());
    }
};

TEST_F(SceneManagerTest, AnAwakeThatLoadsAnotherSceneOutsideAFrameFinishesOnLiveMemory) {
    registry.Register<Forwarder>("Forwarder");
    WriteScene("Boot",
               R"({"scene": "Boot", "objects": [{"name": "Boot", "components": [{"type": "Forwarder"}]}]})");
    switcher = manager.get();
    journal.clear();

    // The outer load must not put Boot back on top: LoginScene, loaded from within it, stays the
    // active scene.
    manager->LoadScene("Boot");
    EXPECT_EQ(journal, std::vector<std::string>{"forwarded from Boot"});
    EXPECT_EQ(SceneRegistry::Instance().GetActiveScene().GetName(), "LoginScene");
    EXPECT_EQ(Find("Boot"), nullptr);
    RunFrames(1); // the boot scene's memory goes with the next frame
    EXPECT_NE(manager->FindFirstComponent<Marker>(), nullptr);
}

TEST_F(SceneManagerTest, ScenesThatCannotLoadLoseNothing) {
    manager->LoadScene("LoginScene");
    struct Case {
        const char* scene;
        const char* message;
    };
    // Missing has no file, while Broken has one whose component type is unknown, so the two fail
    // at different stages.
    const std::vector<Case> cases{
        {"Missing", "Scene \"Missing\" cannot be loaded"},
        {"Broken", "Scene \"Broken\" cannot be built"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.scene);
        EXPECT_EQ(manager->LoadScene(testCase.scene), nullptr);
        auto operation = manager->LoadSceneAsync(testCase.scene);
        // Three frames are what a load that succeeds needs. A failed one also ends as done, but
        // with a null scene, so IsDone alone does not mean success.
        RunFrames(3);
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetScene(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, testCase.message));
        EXPECT_EQ(SceneRegistry::Instance().GetActiveScene().GetName(), "LoginScene");
        EXPECT_NE(manager->FindFirstComponent<Marker>(), nullptr);
    }
}

TEST_F(SceneManagerTest, SceneWithAMissingBindingStaysInactive) {
    // Binds the Hud but not the BirdCounter it asks for, so starting the container fails. The load
    // still returns the scene; its root is switched off, which is why the plain search finds no
    // Hud.
    manager->SetInstallers("MainScene",
                           {[](Container& container) { container.BindSceneInstance<Hud>().Eager(); }});
    Scene* scene = manager->LoadScene("MainScene");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "Scene \"MainScene\" could not start its container: (anonymous namespace)::Hud asks for "
                     "(anonymous namespace)::BirdCounter, which container \"MainScene\" does not bind"));
    EXPECT_EQ(manager->FindFirstComponent<Hud>(), nullptr);
    EXPECT_FALSE(scene->GetRoot(0)->IsActiveSelf());
}

} // namespace

TEST_F(SceneManagerTest, AnAdditiveSceneFallsBackToTheSceneBelowAndGoesWhenThatSceneGoes) {
    InstallMain();
    WriteScene("Puzzle",
               R"({"scene": "Puzzle", "objects": [{"name": "Board", "components": [{"type": "Scorer"}]}]})");
    WriteScene(
        "Sweeping",
        R"({"scene": "Sweeping", "objects": [{"name": "Broom", "components": [{"type": "Scorer"}]}]})");
    manager->LoadScene("MainScene");
    Container* main = manager->GetContainer(*Find("MainScene"));
    // Puzzle binds no BirdCounter. Its container takes the active scene's container as parent, and
    // Scorer gets MainScene's counter through it.
    ASSERT_NE(manager->LoadScene("Puzzle", Mode::Additive), nullptr);
    Container* puzzle = manager->GetContainer(*Find("Puzzle"));
    EXPECT_EQ(puzzle->GetParent(), main);
    EXPECT_EQ(Find("Puzzle")->FindComponent<Scorer>()->counter, &main->Resolve<BirdCounter>());

    // A scene over the minigame falls back through it to the main scene.
    SceneRegistry::Instance().SetActiveScene(*Find("Puzzle"));
    ASSERT_NE(manager->LoadScene("Sweeping", Mode::Additive), nullptr);
    // The lookup climbs from Sweeping to Puzzle to MainScene, because Puzzle was the active scene
    // when Sweeping was loaded.
    EXPECT_EQ(manager->GetContainer(*Find("Sweeping"))->GetParent(), puzzle);
    EXPECT_EQ(Find("Sweeping")->FindComponent<Scorer>()->counter, &main->Resolve<BirdCounter>());
    EXPECT_FALSE(log.Contains(LogLevel::Error, "could not start its container"));

    journal.clear();
    // Unloading the bottom scene takes those above it along, topmost first, so no Scorer outlives
    // the counter it was given.
    manager->UnloadSceneAsync("MainScene");
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Broom gone", "Board gone", "hud gone, manager alive",
                                                 "manager gone"}));
    EXPECT_TRUE(SceneRegistry::Instance().GetLoadedScenes().empty());

    // A single load replaces a stack of scenes loaded over each other.
    manager->LoadScene("MainScene");
    manager->LoadScene("Puzzle", Mode::Additive);
    manager->LoadScene("LoginScene");
    EXPECT_EQ(SceneRegistry::Instance().GetLoadedScenes().size(), 1u);
    // The new container hangs directly under project and not under one of the scenes just
    // replaced.
    EXPECT_EQ(manager->GetContainer(SceneRegistry::Instance().GetActiveScene())->GetParent(), &project);
}

TEST_F(SceneManagerTest, ComponentsOfATypeAreFoundAcrossEveryLoadedScene) {
    WriteScene("Markers", R"({"scene": "Markers", "objects": [
        {"name": "A", "components": [{"type": "Marker", "properties": {"Label": "a"}}],
         "children": [{"name": "B", "active": false, "components": [{"type": "Marker", "properties": {"Label": "b"}}]}]}
    ]})");
    manager->LoadScene("LoginScene");
    manager->LoadScene("Markers", Mode::Additive);
    // Collects the labels in the order the search returns them: LoginScene before Markers, as
    // loaded, and parent A before child B.
    auto labels = [&](bool includeInactive) {
        std::vector<std::string> found;
        for (Marker* marker : manager->FindComponentsInAllScenes<Marker>(includeInactive))
            found.push_back(marker->Label);
        return found;
    };
    EXPECT_EQ(labels(false), (std::vector<std::string>{"login", "a"}));
    EXPECT_EQ(labels(true), (std::vector<std::string>{"login", "a", "b"}));
    EXPECT_EQ(manager->FindComponentsInAllScenes<Survivor>().size(), 1u) << "the survivors' scene counts";
}
