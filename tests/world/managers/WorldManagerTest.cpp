// The world record holder as the persistence uses it: JSON out and back, reading into a new record,
// refusing text that is no whole world, and a fresh world on InitialiseState.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LogCapture.h"
#include "world/managers/WorldManager.h"

namespace {

using Quillmere::WorldManager;

// Exercises WorldManager alone, without a running game, by filling it through its setters and list
// methods and passing its JSON text on to FromJson. The text from ToJson also serves as a
// snapshot: taken before a read that should fail, it must be the same afterwards. A
// default-constructed manager is the measure of a new world, both for a section absent from the
// text and for InitialiseState. The section test runs once for each section name and tries it
// first missing, then null.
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
    // Equal texts would not reveal a value that ToJson leaves out, so the values are also read
    // back one by one. The level comes from the game-specific data, although it was set on the
    // player.
    EXPECT_EQ(loaded.GetGameSpecificData().level, 6);
    EXPECT_EQ(loaded.GetCheatedTime(), 120);
    EXPECT_FALSE(loaded.IsNewSave());
    EXPECT_EQ(loaded.SaveVersion(), 5);
    EXPECT_EQ(saved.ToJson().find('\n'), std::string::npos) << "compact";
}

// The furniture list goes by the identity of the record, not by its DataID. Adding the same
// pointer twice gives one entry and adding a copy gives another, so three calls leave two records.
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
    // The copy with the same DataID survives both removals, and the world instance shows the
    // change without any further call.
    EXPECT_EQ(world.GetWorldInstance().FurnitureInstances.Items.size(), 1u);

    const std::string text = world.ToJson();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "WorldInstance converted to: " + std::to_string(text.size()) + " characters"));
    // The text is long and holds the player's whole state, so no info message may contain it.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, text));
}

TEST(WorldManager, BadTextLeavesTheWorldAlone) {
    WorldManager world;
    world.GetPlayerInstance().Level = 4;
    world.SetCheatedTime(30);
    const std::string before = world.ToJson();
    std::string error;
    // The texts fail at different depths: no JSON at all, JSON that is not an object, a section of
    // the wrong type, and an object with no sections.
    for (const char* bad : {"not json", "[1, 2]", R"({"PlayerInstance": 5})", "{}"}) {
        // Without this, a message left by the previous text would satisfy the check that an error
        // was given.
        error.clear();
        EXPECT_FALSE(world.FromJson(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(world.ToJson(), before) << bad;
    }
}

// A world with something in every section, and the held world that a read must not leak into.
struct HalfWorld : testing::TestWithParam<const char*> {
    // Every section has to differ from a new world's. Otherwise a section that was wrongly reset
    // would look the same as one that was read.
    static nlohmann::json Saved() {
        WorldManager saved;
        saved.SetIsNewSave(false);
        saved.GetPlayerInstance().Level = 7;
        saved.GetPlayerInstance().CurrentItems = {{"_BC", 777}};
        saved.GetWorldInstance().GameTreeInstance.DataID = "004";
        saved.AddBirdInstance(std::make_shared<Quillmere::BirdInstance>());
        saved.AddFurnitureInstance(std::make_shared<Quillmere::FurnitureInstance>());
        saved.AddPlantInstance(std::make_shared<Quillmere::PlantInstance>());
        saved.AddReservation(std::make_shared<Quillmere::ReservationInstance>());
        saved.AddBirdReview(std::make_shared<Quillmere::BirdReviewInstance>());
        saved.AddDeliveryInstance(std::make_shared<Quillmere::DeliveryInstance>());
        saved.AddAccessorySetInstance(std::make_shared<Quillmere::AccessorySetInstance>());
        return nlohmann::json::parse(saved.ToJson());
    }
    // Level 30 and two furniture records differ from the saved level 7 and single record, so
    // anything kept from this world or appended to it shows in the comparison.
    static WorldManager Held() {
        WorldManager held;
        held.GetPlayerInstance().Level = 30;
        held.AddFurnitureInstance(std::make_shared<Quillmere::FurnitureInstance>());
        held.AddFurnitureInstance(std::make_shared<Quillmere::FurnitureInstance>());
        return held;
    }
};

// A null section is never written: the world is refused. A missing header or player is refused too;
// a missing list or tree is what an older world looks like, and reads as the new world's.
TEST_P(HalfWorld, AMissingSectionReadsAsNewOrIsRefusedAndANullOneIsRefused) {
    const std::string section = GetParam();
    const bool required = section == "SaveInformationInstance" || section == "PlayerInstance";
    const nlohmann::json saved = Saved();
    for (const bool null : {false, true}) {
        SCOPED_TRACE(null ? "null" : "missing");
        nlohmann::json text = saved;
        // Erasing a key that does not exist does nothing, so a misspelt or renamed section would
        // otherwise go through as if it had been removed.
        ASSERT_TRUE(text.contains(section));
        if (null)
            text[section] = nullptr;
        else
            text.erase(section);
        // Built anew for each turn, so the null case does not start from the world that the
        // missing case has just read.
        WorldManager world = Held();
        const std::string before = world.ToJson();
        std::string error;
        const bool read = world.FromJson(text.dump(), error);
        if (null || required) {
            EXPECT_FALSE(read);
            // For a missing player the whole message is "$.PlayerInstance" is missing, with the
            // quotation marks around the path.
            EXPECT_EQ(error, "\"$." + section + "\" is " + (null ? "null" : "missing"));
            EXPECT_EQ(world.ToJson(), before);
            continue;
        }
        ASSERT_TRUE(read) << error;
        nlohmann::json expected = saved;
        // Only the section under test is taken from a new world. With FurnitureInstances missing,
        // the result must have the new world's list, not the two held records, and the saved
        // values everywhere else.
        expected[section] = nlohmann::json::parse(WorldManager{}.ToJson())[section];
        EXPECT_EQ(nlohmann::json::parse(world.ToJson()), expected) << "nothing of the held world is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, HalfWorld,
                         testing::Values("SaveInformationInstance", "PlayerInstance", "GameTreeInstance",
                                         "BirdInstances", "FurnitureInstances", "PlantInstances",
                                         "ReservationInstances", "ReviewInstances", "DeliveryInstances",
                                         "AccessorySetInstances"));

TEST(WorldManager, InitialiseStateStartsANewWorld) {
    TestSupport::LogCapture log;
    WorldManager world;
    // The level and the flag are both moved away from their initial values, so that
    // InitialiseState has something to undo.
    world.GetPlayerInstance().Level = 9;
    world.SetIsNewSave(false);
    world.InitialiseState();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Initializing world state"));
    EXPECT_EQ(world.ToJson(), WorldManager{}.ToJson());
    EXPECT_TRUE(world.IsNewSave());
}

} // namespace
