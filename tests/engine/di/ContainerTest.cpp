/*
 * Exercises a dependency container: bindings are registered, Start creates the eager ones, and the
 * others are created and injected when first needed. Small local types stand in for real
 * collaborators, and some write to a shared journal so that the order of events can be compared
 * exactly. A scene container built on a project container looks in its own bindings first and then
 * in the project's. Misuse is checked through the exceptions it raises.
 */
#include "engine/di/Container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using Engine::BindingError;
using Engine::Container;
using Engine::Inject;

// Every test class writes its construction, injection and destruction here.
std::vector<std::string> journal;

// The letter is a template argument, so A, B and C are separate types to the container while
// sharing this code.
template <char Letter> struct Plain {
    Plain() { journal.push_back(std::string("new ") + Letter); }
    ~Plain() { journal.push_back(std::string("delete ") + Letter); }
};
using A = Plain<'A'>;
using B = Plain<'B'>;
using C = Plain<'C'>;

// Construction and injection are logged apart, which lets a test see what happens between them.
// There is no destructor entry, so its deletion leaves no trace in the journal.
struct NeedsB {
    B* b = nullptr;
    NeedsB() { journal.push_back("new NeedsB"); }
    void Initialise(B& given) {
        b = &given;
        journal.push_back("inject NeedsB");
    }
};

struct ILogger {
    virtual ~ILogger() = default;
    virtual void Write() = 0;
};
// As Logger's second base this normally sits at another address than the Logger itself, so an
// alias that reused the raw pointer would be caught.
struct IClock {
    virtual ~IClock() = default;
};
struct Logger : ILogger, IClock {
    int writes = 0;
    void Write() override { ++writes; }
};

// Two managers that name each other.
struct Second;
struct First {
    Second* second = nullptr;
    void Initialise(Second& other) { second = &other; }
};
struct Second {
    First* first = nullptr;
    // Spelled with a z where First uses an s: the container recognises both names as the injected
    // method.
    void Initialize(First& other) { first = &other; }
};

struct Popups {
    std::string owner;
};
struct ProjectPart {
    Popups* popups = nullptr;
    void Initialise(Popups& given) { popups = &given; }
};
// Asks for one type bound in both containers and one bound in the project alone, which shows where
// each lookup ends.
struct ScenePart {
    Popups* popups = nullptr;
    ProjectPart* project = nullptr;
    void Initialise(Popups& given, ProjectPart& part) {
        popups = &given;
        project = &part;
    }
};

struct Lonely {
    void Initialise(Logger&) {}
};

struct Client {
    std::string url;
    std::vector<std::string> accessories;
    // The id is part of the parameter's type, so a plain string bound without an id does not
    // match. The wrapper converts to its value by itself or hands it out through Get, and both
    // ways are used below.
    void Initialise(Inject<std::string, "ServerURL"> serverUrl,
                    Inject<std::vector<std::string>, "AccessoryTemplates"> list) {
        url = serverUrl;
        accessories = list.Get();
    }
};

struct StartManager {
    Logger* logger = nullptr;             // field, filled before the method
    Inject<std::string, "ServerURL"> url; // field under an id
    bool loggerSeenInMethod = false;
    // Fields to fill are listed as member pointers; a field left out of this tuple would not be
    // injected.
    static auto InjectedFields() { return std::tuple{&StartManager::logger, &StartManager::url}; }
    // Needed because the method has a name of its own that the container would not look for.
    static auto InjectedMethod() { return &StartManager::InitialiseMain; }
    // True only if the field was already filled when the method ran, and with the same Logger
    // instance.
    void InitialiseMain(Logger& given) { loggerSeenInMethod = logger == &given; }
};

// Plays without sound or a support link when the build has none.
struct Minigame {
    // The optional wrapper is tried both as a field and as method parameters, with and without an
    // id.
    Engine::Optional<Popups> popups; // a field
    Logger* logger = nullptr;
    std::string* supportUrl = nullptr;
    // Tells a method that ran and received nulls from one that was never called, since the
    // pointers are null in both cases.
    bool injected = false;
    static auto InjectedFields() { return std::tuple{&Minigame::popups}; }
    void Initialise(Engine::Optional<Logger> given, Engine::Optional<std::string, "SupportURL"> url) {
        logger = given.Get();
        supportUrl = url.Get();
        injected = true;
    }
};

struct Counter : Engine::ITickable {
    int ticks = 0;
    void Tick() override { ++ticks; }
};
struct Faulty : Engine::ITickable {
    void Tick() override { throw std::runtime_error("broken"); }
};

class ContainerTest : public ::testing::Test {
protected:
    // The journal is a global shared by all tests, so entries from an earlier one must go before
    // exact comparisons.
    void SetUp() override { journal.clear(); }
};

TEST_F(ContainerTest, EagerBindingsAreCreatedInBindingOrderAndTheRestOnFirstNeed) {
    {
        Container container("Project");
        // Bound first but not eager, so its place in the binding order does not cause it to be
        // created.
        container.BindSingle<C>();
        container.BindSingle<NeedsB>().Eager();
        container.BindSingle<A>().Eager();
        container.BindSingle<B>();
        EXPECT_TRUE(journal.empty()) << "nothing exists before Start";
        container.Start();
        // NeedsB pulls in the lazy B before its own injection; C is never needed.
        EXPECT_EQ(journal, (std::vector<std::string>{"new NeedsB", "new B", "inject NeedsB", "new A"}));
        journal.clear();
        container.Resolve<C>();
        EXPECT_EQ(journal, (std::vector<std::string>{"new C"}));
        EXPECT_EQ(&container.Resolve<C>(), &container.Resolve<C>()) << "single instance";
        // Emptied just before the container's scope ends, so the last check sees destruction
        // alone.
        journal.clear();
    }
    // Owned objects go in reverse creation order.
    EXPECT_EQ(journal, (std::vector<std::string>{"delete C", "delete A", "delete B"}));
}

TEST_F(ContainerTest, AliasesResolveToTheSameInstance) {
    Container container("Project");
    container.BindSingle<Logger>();
    container.BindAlias<ILogger, Logger>();
    container.BindAlias<IClock, Logger>();
    container.Start();
    Logger& logger = container.Resolve<Logger>();
    // Writing through the interface raises the count on the Logger resolved earlier, so the alias
    // made no second object.
    container.Resolve<ILogger>().Write();
    EXPECT_EQ(logger.writes, 1);
    EXPECT_EQ(&container.Resolve<IClock>(), static_cast<IClock*>(&logger))
        << "pointer adjusted for the second base";
}

TEST_F(ContainerTest, CycleBetweenInjectedMethodsResolves) {
    Container container("Project");
    // The cycle can be solved because both types are built without arguments and meet in their
    // injected methods. Whichever method runs first receives a partner whose own injection has not
    // run yet, so such a method may store the reference but must not rely on the partner being
    // ready.
    container.BindSingle<First>().Eager();
    container.BindSingle<Second>();
    container.Start();
    First& first = container.Resolve<First>();
    Second& second = container.Resolve<Second>();
    EXPECT_EQ(first.second, &second);
    EXPECT_EQ(second.first, &first);
}

TEST_F(ContainerTest, SceneBindingShadowsTheProjectOneForSceneParts) {
    Container project("Project");
    project.BindSingle<Popups>();
    project.BindSingle<ProjectPart>();
    // The scene refers to its parent by pointer, so the project is declared first and, being
    // destroyed last, outlives it.
    Container scene("MainScene", &project);
    scene.BindSingle<Popups>();
    scene.BindSingle<ScenePart>().Eager();
    // Nothing in the project is eager, so ProjectPart does not exist until the scene's start
    // creates ScenePart and asks for it.
    project.Start();
    scene.Start();

    ScenePart& part = scene.Resolve<ScenePart>();
    EXPECT_EQ(part.popups, &scene.Resolve<Popups>());
    EXPECT_NE(part.popups, &project.Resolve<Popups>());
    // A project part created on a scene part's request is still wired from the project container.
    EXPECT_EQ(part.project->popups, &project.Resolve<Popups>());
    // Resolving through the scene returns the project's own instance instead of making one per
    // scene.
    EXPECT_EQ(&scene.Resolve<ProjectPart>(), &project.Resolve<ProjectPart>());
}

TEST_F(ContainerTest, MissingBindingNamesTheAskingAndTheWantedType) {
    struct Case {
        const char* label;
        std::function<void(Container&)> act;
        std::string message;
    };
    const std::vector<Case> cases{
        {"injected method",
         [](Container& c) {
             // Eager, so the missing Logger comes to light during Start.
             c.BindSingle<Lonely>().Eager();
             c.Start();
         },
         "(anonymous namespace)::Lonely asks for (anonymous namespace)::Logger, which container "
         "\"MainScene\" does not bind"},
        {"value with id",
         [](Container& c) {
             // Lazy, so the error waits for the Resolve. Both of Client's values are missing, and
             // the message names the first parameter's.
             c.BindSingle<Client>();
             c.Start();
             c.Resolve<Client>();
         },
         "(anonymous namespace)::Client asks for std::string with id \"ServerURL\", which container "
         "\"MainScene\" does not bind"},
        {"direct resolve",
         [](Container& c) {
             // No type is asking here, so the message speaks of a direct Resolve instead.
             c.Start();
             c.Resolve<Popups>();
         },
         "A direct Resolve asks for (anonymous namespace)::Popups, which container \"MainScene\" does not "
         "bind"},
        {"bound twice",
         [](Container& c) {
             // A single and a value of the same type compete for one key. The clash is reported
             // while binding, before any Start.
             c.BindSingle<Popups>();
             c.BindValue(Popups{});
         },
         "(anonymous namespace)::Popups is bound twice in container \"MainScene\""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        Container project("Project");
        // The scene is left unstarted for the case to handle, because bindings have to be made
        // before its Start.
        project.Start();
        Container scene("MainScene", &project);
        try {
            testCase.act(scene);
            // Reached when the case raised nothing; without it a container that stopped reporting
            // errors would pass.
            ADD_FAILURE() << "no error";
        } catch (const BindingError& error) {
            EXPECT_EQ(std::string(error.what()), testCase.message);
        }
    }
}

TEST_F(ContainerTest, ValuesAreFoundByTheirIds) {
    Container container("Project");
    container.BindValue<std::string>("https://platform.test/").WithId("ServerURL");
    // Same type as the binding above, yet no duplicate, because the id belongs to the key.
    container.BindValue<std::string>("unnamed");
    container.BindValue(std::vector<std::string>{"Hat", "Scarf"}).WithId("AccessoryTemplates");
    container.BindSingle<Client>();
    container.Start();
    EXPECT_EQ(container.Resolve<Client>().url, "https://platform.test/");
    EXPECT_EQ(container.Resolve<Client>().accessories, (std::vector<std::string>{"Hat", "Scarf"}));
    EXPECT_EQ(container.Resolve<std::string>(), "unnamed");
    // An unknown id yields null and does not fall back to the unnamed string, which is bound here.
    EXPECT_EQ(container.TryResolve<std::string>("Other"), nullptr);
}

TEST_F(ContainerTest, FieldsAreInjectedBeforeANamedInjectedMethod) {
    Container container("Project");
    container.BindSingle<Logger>();
    container.BindValue<std::string>("https://platform.test/").WithId("ServerURL");
    container.BindSingle<StartManager>();
    container.Start();
    StartManager& manager = container.Resolve<StartManager>();
    EXPECT_EQ(manager.logger, &container.Resolve<Logger>());
    EXPECT_EQ(manager.url.Get(), "https://platform.test/");
    EXPECT_TRUE(manager.loggerSeenInMethod);
}

TEST_F(ContainerTest, OptionalCollaboratorsReadNullWhenNothingBindsThem) {
    struct Case {
        const char* label;
        std::function<void(Container& project, Container& scene)> bind;
        bool popups, logger, url;
    };
    // The last row binds the text without its id, so the request for "SupportURL" stays null while
    // the Logger from the scene is found.
    const std::vector<Case> cases{
        {"nothing bound", [](Container&, Container&) {}, false, false, false},
        {"bound in the project",
         [](Container& project, Container&) {
             project.BindSingle<Popups>();
             project.BindSingle<Logger>();
             project.BindValue<std::string>("https://help.test/").WithId("SupportURL");
         },
         true, true, true},
        {"bound in the scene, the text without its id",
         [](Container&, Container& scene) {
             scene.BindSingle<Logger>();
             scene.BindValue<std::string>("https://help.test/");
         },
         false, true, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        Container project("Project");
        Container scene("MainScene", &project);
        testCase.bind(project, scene);
        scene.BindSingle<Minigame>();
        project.Start();
        scene.Start();
        Minigame& game = scene.Resolve<Minigame>();
        EXPECT_TRUE(game.injected);
        // Holds both when the two are null and when they are the same instance; the flag checked
        // next settles which of these applies.
        EXPECT_EQ(game.popups.Get(), scene.TryResolve<Popups>());
        EXPECT_EQ(static_cast<bool>(game.popups), testCase.popups);
        EXPECT_EQ(game.logger, scene.TryResolve<Logger>());
        EXPECT_EQ(game.logger != nullptr, testCase.logger);
        EXPECT_EQ(game.supportUrl != nullptr, testCase.url);
        if (game.supportUrl) {
            EXPECT_EQ(*game.supportUrl, "https://help.test/");
        }
    }
}

TEST_F(ContainerTest, TickListTicksEachFrameInOrderAndSurvivesAFailingTickable) {
    TestSupport::LogCapture log;
    Container container("MainScene");
    container.BindSingle<Faulty>();
    container.BindSingle<Counter>();
    // The type is bound as a single first and then added to the tick list, so the object ticked is
    // the one Resolve returns. Faulty comes before Counter on purpose: its exception must not keep
    // Counter from its turn.
    container.BindTickable<Faulty>();
    container.BindTickable<Counter>();
    container.Tick();
    // Resolving creates the Counter even before Start, and the earlier Tick has left no mark on
    // it.
    EXPECT_EQ(container.Resolve<Counter>().ticks, 0) << "nothing ticks before Start";
    container.Start();
    container.Tick();
    container.Tick();
    // Two ticks after Start give 2, though Faulty threw ahead of Counter in both.
    EXPECT_EQ(container.Resolve<Counter>().ticks, 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Container \"MainScene\": a tick failed: broken"));
}

TEST_F(ContainerTest, BindingAfterStartIsRefused) {
    Container container("Project");
    container.Start();
    // Start closes the set of bindings, and a second Start is refused in the same way. Both raise
    // std::invalid_argument, so a handler for this misuse should expect that type.
    EXPECT_THROW(container.BindSingle<A>(), std::invalid_argument);
    EXPECT_THROW(container.Start(), std::invalid_argument);
}

} // namespace
