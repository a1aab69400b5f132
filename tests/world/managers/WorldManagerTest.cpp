// The world record holder as the persistence uses it: JSON out and back, reading over the held
// record, refusing text that is no record, and a fresh world on InitialiseState.

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"
#include "world/managers/WorldManager.h"

namespace {

using Quillmere::WorldManager;

TEST(WorldManager, JsonRoundTripsTheHeldWorldAndItsPublicData) {
    WorldManager saved;
    saved.GetPlayerInstance().Level = 6;
    saved.SetCheatedTime(120);
    saved.SetIsNewSave(false);
    saved.SetSaveVersion(5);

    WorldManager loaded;
    std::string error;
    ASSERT_TRUE(loaded.FromJson(saved.ToJson(), error)) << error;
    EXPECT_EQ(loaded.ToJson(), saved.ToJson());
    EXPECT_EQ(loaded.GetGameSpecificData().level, 6);
    EXPECT_EQ(loaded.GetCheatedTime(), 120);
    EXPECT_FALSE(loaded.IsNewSave());
    EXPECT_EQ(loaded.SaveVersion(), 5);
    EXPECT_EQ(saved.ToJson().find('\n'), std::string::npos) << "compact";
}

TEST(WorldManager, TheRecordListsAreLiveAndASaveLogsOnlyItsLength) {
    TestSupport::LogCapture log;
    WorldManager world;
    auto nest = std::make_shared<Quillmere::FurnitureInstance>();
    nest->DataID = "_F001";
    world.AddFurnitureInstance(nest);
    world.AddFurnitureInstance(nest);
    world.AddFurnitureInstance(
        std::make_shared<Quillmere::FurnitureInstance>(*nest)); // same id, another record
    EXPECT_EQ(world.GetFurnitureInstances().size(), 2u);
    EXPECT_EQ(world.RemoveFurnitureInstance(nest), nest);
    EXPECT_EQ(world.RemoveFurnitureInstance(nest), nest) << "absent: unchanged, answered";
    EXPECT_EQ(world.GetWorldInstance().FurnitureInstances.Items.size(), 1u);

    const std::string text = world.ToJson();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "WorldInstance converted to: " + std::to_string(text.size()) + " characters"));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, text));
}

TEST(WorldManager, ReadingKeepsAbsentFieldsAndBadTextLeavesTheWorldAlone) {
    WorldManager world;
    world.GetPlayerInstance().Level = 4;
    world.SetCheatedTime(30);
    const std::string before = world.ToJson();
    std::string error;
    for (const char* bad : {"not json", "[1, 2]", R"({"PlayerInstance": 5})"}) {
        error.clear();
        EXPECT_FALSE(world.FromJson(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(world.ToJson(), before) << bad;
    }
    ASSERT_TRUE(world.FromJson("{}", error)) << error;
    EXPECT_EQ(world.ToJson(), before) << "absent keys keep their values";
}

TEST(WorldManager, InitialiseStateStartsANewWorld) {
    TestSupport::LogCapture log;
    WorldManager world;
    world.GetPlayerInstance().Level = 9;
    world.SetIsNewSave(false);
    world.InitialiseState();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Initializing world state"));
    EXPECT_EQ(world.ToJson(), WorldManager{}.ToJson());
    EXPECT_TRUE(world.IsNewSave());
}

} // namespace
