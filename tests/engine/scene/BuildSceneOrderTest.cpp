// The build's scene order: reading its file, and loading the scene after the active one.

#include "engine/scene/BuildSceneOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateFixture.h"

namespace {

using Engine::BuildSceneOrder;
using Engine::LogLevel;

class BuildSceneOrderTest : public TestSupport::TemplateFixture {
protected:
    // Saves the text under one fixed name in the fixture's folder and hands back the path to read.
    // The check is an EXPECT because gtest's ASSERT macros return without a value, which a
    // function returning a path cannot do.
    std::filesystem::path Write(const std::string& text) {
        const auto path = Folder() / "BuildScenes.json";
        EXPECT_TRUE(Engine::Files::WriteTextAtomic(path, text));
        return path;
    }
};

TEST_F(BuildSceneOrderTest, ReadsTheListInOrderAndAnswersTheSceneAfterEach) {
    const BuildSceneOrder order =
        BuildSceneOrder::Read(Write(R"({"scenes": ["LoginScene", "MainScene", "Cleaning"]})"));
    EXPECT_EQ(order.GetNames(), (std::vector<std::string>{"LoginScene", "MainScene", "Cleaning"}));
    // Build indices count from zero, so the second of the three names has index 1.
    EXPECT_EQ(order.GetBuildIndex("MainScene"), 1u);
    EXPECT_EQ(order.GetNameAfter("LoginScene"), "MainScene");
    EXPECT_EQ(order.GetNameAfter("MainScene"), "Cleaning");
    EXPECT_EQ(order.GetNameAfter("Cleaning"), std::nullopt);   // the last scene
    EXPECT_EQ(order.GetNameAfter("Untitled"), std::nullopt);   // not in the build
    EXPECT_EQ(order.GetNameAfter("loginscene"), std::nullopt); // names are exact
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(BuildSceneOrderTest, AFileThatIsNoSoundListGivesAnEmptyOrderAndAnError) {
    struct Case {
        const char* text; // null: no file
        // A fragment to find in the logged message, not the whole text.
        const char* error;
    };
    // The third text is valid JSON but holds a string where a list belongs, while {} parses and
    // simply has no scenes, so the two get different errors. A repeated name spoils the whole
    // list: in LoginScene, MainScene, LoginScene the scene after LoginScene would be ambiguous.
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"[\"LoginScene\"", "is not a list of scenes"},
        {R"({"scenes": "LoginScene"})", "is not a list of scenes"},
        {R"({})", "lists no scene"},
        {R"({"scenes": ["LoginScene", "", "MainScene"]})", "has no name"},
        {R"({"scenes": ["LoginScene", "MainScene", "LoginScene"]})", "\"LoginScene\" is listed twice"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty log and no file, so the single error counted below comes
        // from this case's Read.
        log.Clear();
        std::filesystem::remove(Folder() / "BuildScenes.json");
        const auto path = c.text ? Write(c.text) : Folder() / "BuildScenes.json";
        const BuildSceneOrder order = BuildSceneOrder::Read(path);
        EXPECT_TRUE(order.GetNames().empty()) << (c.text ? c.text : "no file");
        const auto errors = log.Messages(LogLevel::Error);
        // Must stop here on a mismatch, because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << (c.text ? c.text : "no file");
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST_F(BuildSceneOrderTest, TheSceneManagerLoadsTheSceneAfterTheActiveOneUntilNoneFollows) {
    WriteScene("LoginScene", R"({"scene": "LoginScene", "objects": [{"name": "Login"}]})");
    WriteScene("MainScene", R"({"scene": "MainScene", "objects": [{"name": "Main"}]})");
    Engine::Container project("Project");
    project.Start();
    Engine::SceneManager scenes(templates, project);
    auto& registry = Engine::SceneRegistry::Instance();

    // No order set: nothing follows anything.
    scenes.LoadScene("LoginScene");
    EXPECT_EQ(scenes.LoadSceneAfterActive(), nullptr);
    EXPECT_EQ(registry.GetActiveScene().GetName(), "LoginScene");

    // The order may be set after LoginScene was loaded: the next scene is looked up from the one
    // that is active at the time of the call.
    scenes.SetBuildOrder(BuildSceneOrder({"LoginScene", "MainScene"}));
    Engine::Scene* main = scenes.LoadSceneAfterActive();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&registry.GetActiveScene(), main);
    EXPECT_EQ(registry.FindScene("LoginScene"), nullptr); // loaded singly

    // Leaves just the messages of the next call, since the whole list is compared.
    log.Clear();
    EXPECT_EQ(scenes.LoadSceneAfterActive(), nullptr);
    EXPECT_EQ(&registry.GetActiveScene(), main);
    EXPECT_EQ(log.Messages(LogLevel::Error),
              (std::vector<std::string>{"No scene follows \"MainScene\" in the build's scene order"}));
}

} // namespace
