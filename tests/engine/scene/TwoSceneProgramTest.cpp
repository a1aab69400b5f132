// A whole small program built from installers, templates and scene files alone: a login scene whose
// controller loads the main scene in the background and lets it activate at 0.9, and a main scene
// whose manager spawns birds through a factory and ticks every frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/Container.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateFixture.h"

namespace {

using Engine::Container;
using Engine::Inject;
using Engine::SceneManager;
using Engine::SceneObject;
using Engine::SceneRegistry;

// ---- project-wide ----

struct RoutineContainer : Engine::Component {};

struct IWorldManager {
    virtual ~IWorldManager() = default;
    virtual int GetBirdCount() const = 0;
};
struct WorldManager : IWorldManager {
    int birds = 0;
    int GetBirdCount() const override { return birds; }
};

// Both pointers are null until Initialize has run. Nothing calls it by hand; the container
// supplies the arguments from its bindings.
struct GameLoadManager {
    SceneManager* scenes = nullptr;
    // Lives outside the login scene, so the wait started on it goes on when that scene is
    // unloaded.
    RoutineContainer* routines = nullptr;
    float progressWhenAllowed = 0.0f;

    void Initialize(SceneManager& givenScenes, RoutineContainer& givenRoutines) {
        scenes = &givenScenes;
        routines = &givenRoutines;
    }
    void LoadMainScene() {
        auto operation = scenes->LoadSceneAsync("MainScene");
        // Withheld before the wait starts, so that the load cannot activate the scene by itself
        // first.
        operation->SetAllowSceneActivation(false);
        routines->StartRoutine(WaitForMainScene(operation));
    }
    // Takes the pointer by value, since the coroutine keeps its own copy and goes on after
    // LoadMainScene has returned; a reference would dangle.
    Engine::Routine WaitForMainScene(std::shared_ptr<SceneManager::LoadOperation> operation) {
        // Progress stays at 0.9 while activation is withheld, so waiting for 1 would not end.
        while (operation->GetProgress() < 0.9f)
            co_await Engine::NextFrame{};
        progressWhenAllowed = operation->GetProgress();
        operation->SetAllowSceneActivation(true);
    }
};

void GlobalInstaller(Container& container, SceneManager& scenes) {
    // The id tells this string from other bound strings; GameManager asks for it with Inject and
    // the same id.
    container.BindValue<std::string>("http://127.0.0.1:8080").WithId("ServerURL");
    container.BindInstance(scenes);
    container.BindNewObject<RoutineContainer>();
    container.BindSingle<GameLoadManager>();
    container.BindSingle<WorldManager>();
    // Resolves the interface to the same WorldManager, so birds counted through one are seen
    // through the other.
    container.BindAlias<IWorldManager, WorldManager>();
}

// ---- login scene ----

struct LoginSceneManager : Engine::Component {
    GameLoadManager* loader = nullptr;
    void Initialise(GameLoadManager& givenLoader) { loader = &givenLoader; }

protected:
    // Relies on Initialise having run, as loader is null before.
    void Start() override { loader->LoadMainScene(); }
};

// ---- main scene ----

struct LoveBirdEntity : Engine::Component {
    // The string is the argument of Create and reaches Initialise as givenId; the world manager
    // comes from the container.
    class Factory : public Engine::PlaceholderFactory<LoveBirdEntity, std::string> {};
    std::string dataId;
    IWorldManager* world = nullptr;
    void Initialise(std::string givenId, IWorldManager& givenWorld) {
        dataId = std::move(givenId);
        world = &givenWorld;
    }
};

struct ReservationManager : Engine::ITickable {
    int ticks = 0;
    void Tick() override { ++ticks; }
};

struct GameManager : Engine::Component {
    LoveBirdEntity::Factory* birds = nullptr;
    WorldManager* world = nullptr;
    std::string serverUrl;
    void Initialise(LoveBirdEntity::Factory& factory, WorldManager& givenWorld,
                    Inject<std::string, "ServerURL"> url) {
        birds = &factory;
        world = &givenWorld;
        serverUrl = url;
    }

protected:
    // Each Create builds a bird from its template. The count is raised on the concrete type
    // because IWorldManager can only be read.
    void Start() override {
        for (const char* id : {"_B001", "_B002"}) {
            birds->Create(id);
            ++world->birds;
        }
    }
};

// Runs for MainScene's own container. GameManager is taken from the loaded scene, and the bird
// objects get the name LoveBird in place of the template's LoveBirdTemplate.
void MainInstaller(Container& container) {
    container.BindSceneInstance<GameManager>().Eager();
    container.BindSingle<ReservationManager>().Eager();
    container.BindTickable<ReservationManager>();
    container.BindFactory<LoveBirdEntity::Factory>("Birds/LoveBird").WithObjectName("LoveBird");
}

class TwoSceneProgramTest : public TestSupport::TemplateFixture {};

TEST_F(TwoSceneProgramTest, LoginSceneLoadsTheMainSceneThroughInstallersAndTemplates) {
    registry.Register<LoginSceneManager>("LoginSceneManager");
    registry.Register<GameManager>("GameManager");
    registry.Register<LoveBirdEntity>("LoveBirdEntity");
    WriteScene(
        "LoginScene",
        R"({"scene": "LoginScene", "objects": [{"name": "LoginSceneManager", "components": [{"type": "LoginSceneManager"}]}]})");
    WriteScene(
        "MainScene",
        R"({"scene": "MainScene", "objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})");
    WriteTemplate(
        "Birds/LoveBird",
        R"({"name": "LoveBirdTemplate", "components": [{"type": "LoveBirdEntity"}], "children": [{"name": "Model"}]})");

    Container project("Project");
    SceneManager scenes(templates, project);
    // The project container is filled and started before the login scene loads, because that
    // scene's manager needs GameLoadManager from it.
    GlobalInstaller(project, scenes);
    project.Start();
    scenes.SetInstallers("MainScene", {MainInstaller});
    scenes.LoadScene("LoginScene");
    GameLoadManager& loader = project.Resolve<GameLoadManager>();
    // A handle, since the component is destroyed with the login scene and is asked about
    // afterwards.
    Engine::Handle<LoginSceneManager> login = scenes.FindFirstComponent<LoginSceneManager>();
    ASSERT_TRUE(login);

    // Ten frames at most, so a load that never finishes fails the next check instead of hanging
    // the test.
    for (int frame = 0; frame < 10 && !SceneRegistry::Instance().FindScene("MainScene"); ++frame)
        RunFrames(1);
    ASSERT_NE(SceneRegistry::Instance().FindScene("MainScene"), nullptr);
    EXPECT_EQ(loader.progressWhenAllowed, 0.9f);
    EXPECT_EQ(SceneRegistry::Instance().GetActiveScene().GetName(), "MainScene");
    EXPECT_FALSE(login) << "the login scene went with the single load";
    // Gives the new scene time to start and the tickable its two ticks.
    RunFrames(2);

    // Project-wide parts carried over; the routine host lives in the survivor scene.
    RoutineContainer& routines = project.Resolve<RoutineContainer>();
    EXPECT_EQ(routines.GetSceneObject().GetScene(), &SceneRegistry::Instance().GetDontDestroyOnLoadScene());
    EXPECT_EQ(routines.GetSceneObject().GetName(), "RoutineContainer");

    GameManager* game = scenes.FindFirstComponent<GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->serverUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(project.Resolve<IWorldManager>().GetBirdCount(), 2);

    Engine::Scene& main = SceneRegistry::Instance().GetActiveScene();
    std::vector<std::string> birds;
    // Birds are made without a parent, so they are roots, and they come in the order Start created
    // them.
    for (SceneObject* root : main.GetRootObjects()) {
        if (auto* bird = root->GetComponent<LoveBirdEntity>()) {
            EXPECT_EQ(root->GetName(), "LoveBird");
            EXPECT_NE(root->FindChild("Model"), nullptr);
            EXPECT_EQ(bird->world, &project.Resolve<IWorldManager>());
            birds.push_back(bird->dataId);
        }
    }
    EXPECT_EQ(birds, (std::vector<std::string>{"_B001", "_B002"}));
    // ReservationManager is bound for the main scene alone, so it is resolved from that scene's
    // container and not from project.
    EXPECT_GE(scenes.GetContainer(main)->Resolve<ReservationManager>().ticks, 2);
}

} // namespace
