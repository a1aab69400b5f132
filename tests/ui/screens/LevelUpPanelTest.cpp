// The level-up popup over the real player manager and popup queue: the rows of four its unlocks fill,
// where the rewards go, what each rise pays and shows, a level past the table, and the star burst.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupsFixture.h"
#include "core/data/WorldInstance.h"
#include "engine/io/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using Quillmere::LevelUpPanel;
using Quillmere::LevelUpStub;

// Lifts the player's level and reads the popup that follows from its scene objects. A test may
// edit the master tables and call Apply(), then calls RiseTo() or AddExperience(); rewards are
// paid in that call, while the popup waits in the queue until frames run. RunFor() gives it time
// to open, the helpers read titles, captions and row sizes, and Close() presses its close button
// so that the next queued popup can come. The expected numbers come from the fixture's level rows.
class LevelUpPanelTest : public ScreensTests::PopupsFixture {
protected:
    // The player one level below `level`, one addition away from it.
    void RiseTo(int level) {
        // The fixture's rows ask 100 experience each, so from zero one addition of 100 is one
        // rise: RiseTo(3) sets level 2 and ends at 3.
        Record().Level = level - 1;
        Record().Experience = 0;
        player.AddExperience(100);
    }
    std::string TextAt(const char* path) {
        return LevelUp().GetSceneObject().FindChild(path)->GetComponent<Engine::Text>()->GetText();
    }
    std::vector<std::size_t> RowSizes() {
        Engine::SceneObject& root = LevelUp().GetSceneObject();
        return {Children(root, LevelUpPanel::FirstRowPath).size(),
                Children(root, LevelUpPanel::SecondRowPath).size(),
                Children(root, LevelUpPanel::ThirdRowPath).size(),
                Children(root, LevelUpPanel::RewardRowPath).size()};
    }
    // The captions of a row, once their sprites have been asked for.
    std::vector<std::string> Captions(const char* path) {
        std::vector<std::string> captions;
        for (Engine::SceneObject* entry : Children(LevelUp().GetSceneObject(), path))
            captions.push_back(entry->GetComponent<LevelUpStub>()->Caption());
        return captions;
    }
    // Raises the button's own click; callers run frames afterwards, as the popup takes time to go.
    void Close() {
        LevelUp()
            .GetSceneObject()
            .FindChild(LevelUpPanel::CloseButtonPath)
            ->GetComponent<Engine::Button>()
            ->OnClick.Raise();
    }
    static Quillmere::FurnitureData Furniture(const std::string& id, float level) {
        Quillmere::FurnitureData furniture;
        furniture.id = id;
        furniture.name = id;
        furniture.levelUnlocked = level;
        return furniture;
    }
    // The ID comes from the kind alone, so two slots of one kind would share it.
    static Quillmere::TreeSlotData Slot(Quillmere::TreeSlotType type, int level) {
        Quillmere::TreeSlotData slot;
        slot.id = "_T" + std::to_string(static_cast<int>(type));
        slot.SlotType = type;
        slot.UnlockLevel = level;
        return slot;
    }
};

TEST_F(LevelUpPanelTest, UnlocksFillRowsOfFourAndTheRewardsTakeTheirOwnRow) {
    using Quillmere::TreeSlotType;
    struct Case {
        const char* name;
        int furniture;
        std::vector<Quillmere::TreeSlotData> slots;
        std::vector<std::size_t> rows; // first, second, third unlock row, reward row
    };
    // In the first case four furniture entries fill the first row, the reception slot adds nothing
    // visible, and the plant slot stands alone in the second. In the last, ten furniture entries
    // and three slots make 13, so rows of 4 and 4 leave 5 for the third.
    const Case cases[] = {
        {"5 entries: a reception slot holds a place but shows nothing",
         4,
         {Slot(TreeSlotType::Reception, 3), Slot(TreeSlotType::Plant, 3)},
         {4, 1, 0, 2}},
        {"9 entries", 9, {}, {4, 4, 1, 2}},
        {"13 entries: the third row takes every later one",
         10,
         {Slot(TreeSlotType::Plant, 3), Slot(TreeSlotType::Furniture, 3), Slot(TreeSlotType::Amenity, 3)},
         {4, 4, 5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master.furnitureData.clear();
        // Unlock levels are rounded: 2.6 and 3.0 both belong to level 3, so all of these are
        // listed.
        for (int i = 0; i < c.furniture; ++i)
            master.furnitureData.push_back(Furniture("_F1" + std::to_string(10 + i), i % 2 ? 3.0f : 2.6f));
        // Halves go to the even level: neither is level 3's.
        master.furnitureData.push_back(Furniture("_F900", 3.5f));
        master.furnitureData.push_back(Furniture("_F901", 2.5f));
        // A campaign unlocked at exactly level 3 is there to be left out: the expected rows add up
        // without it.
        master.advertisingCampaignData.assign(1, {});
        master.advertisingCampaignData[0].id = "_A099";
        master.advertisingCampaignData[0].levelUnlocked = 3.0f;
        master.treeSlotData = c.slots;
        Apply();
        RiseTo(3);
        RunFor(0.3f);
        ASSERT_TRUE(LevelUp().Showing());
        EXPECT_EQ(TextAt(LevelUpPanel::LevelTextPath), "3");
        EXPECT_EQ(RowSizes(), c.rows);
        EXPECT_EQ(TextAt(LevelUpPanel::UnlockTitlePath), Text("UNLOCKS"));
        EXPECT_EQ(TextAt(LevelUpPanel::RewardTitlePath), Text("ITEMS"));
        // Level 3 pays 10 x 3 and 3.
        EXPECT_EQ(Captions(LevelUpPanel::RewardRowPath), (std::vector<std::string>{"30", "3"}));
        Close();
        RunFor(1.5f);
    }
    // The closed panel still holds the last case's entries: two furniture ones, then the three
    // slots compared here.
    const std::vector<std::string> slots = Captions(LevelUpPanel::ThirdRowPath);
    EXPECT_EQ(std::vector<std::string>(slots.end() - 3, slots.end()),
              (std::vector<std::string>{Text("PLANTSLOT"), Text("NESTSLOT"), Text("AMENITYSLOT")}))
        << "slots come last, each kind with its caption";
}

TEST_F(LevelUpPanelTest, WithoutUnlocksTheRewardsFillTheFirstRowAndWithNeitherItSaysNone) {
    // Nothing in the fixture's tables unlocks at level 2, so the rewards move up under the first
    // title and the second goes blank.
    RiseTo(2);
    RunFor(0.3f);
    EXPECT_EQ(TextAt(LevelUpPanel::UnlockTitlePath), Text("ITEMS"));
    EXPECT_EQ(TextAt(LevelUpPanel::RewardTitlePath), "");
    EXPECT_EQ(Captions(LevelUpPanel::FirstRowPath), (std::vector<std::string>{"20", "2"}));
    EXPECT_EQ(RowSizes(), (std::vector<std::size_t>{2, 0, 0, 0}));
    Close();
    RunFor(1.5f);

    // Rows start at level 0, so index 4 is level 4.
    master.levelData[4].Rewards.clear();
    Apply();
    RiseTo(4);
    RunFor(0.3f);
    EXPECT_EQ(TextAt(LevelUpPanel::UnlockTitlePath), Text("NONE"));
    EXPECT_EQ(RowSizes(), (std::vector<std::size_t>{0, 0, 0, 0}));
}

TEST_F(LevelUpPanelTest, EachRiseIsPaidAtOnceAndShownWithItsOwnLevel) {
    Record().Level = 1;
    // Read first, since the player may already own some; the two rises then add 20 for level 2 and
    // 30 for level 3.
    const int coins = player.GetItemQuant("_BC");
    player.AddExperience(100);
    player.AddExperience(100);
    EXPECT_EQ(player.GetItemQuant("_BC"), coins + 20 + 30) << "both levels paid before any popup shows";
    EXPECT_EQ(player.GetItemQuant("_HC"), 2 + 3);
    EXPECT_EQ(Stings(), std::vector<std::string>{"STING/Level_up"})
        << "at the rise; the audio manager plays a repeat within its window once";
    // What a restart reads back: the saved world already holds both levels' rewards.
    const auto saved =
        Engine::Json::FromJson<Quillmere::WorldInstance>(Engine::Json::ToJson(world.GetWorldInstance()));
    ASSERT_TRUE(saved);
    std::int32_t savedCoins = 0;
    for (const Quillmere::QuantityTuple& item : saved->PlayerInstance.CurrentItems)
        if (item.id == "_BC") savedCoins += item.quant;
    EXPECT_EQ(savedCoins, coins + 20 + 30);

    RunFor(0.3f);
    ASSERT_TRUE(LevelUp().Showing());
    // The player is at level 3 by now; the popup shows the level it was queued for.
    EXPECT_EQ(TextAt(LevelUpPanel::LevelTextPath), "2");
    Close();
    RunFor(0.3f);
    ASSERT_TRUE(LevelUp().Showing()) << "the second rise's popup";
    EXPECT_EQ(TextAt(LevelUpPanel::LevelTextPath), "3");
    Close();
    RunFor(1.5f);
    EXPECT_FALSE(LevelUp().Showing());
    EXPECT_EQ(PopUps().QueuedCount(), 0u);
    EXPECT_EQ(player.GetItemQuant("_BC"), coins + 20 + 30) << "showing pays nothing more";
}

TEST_F(LevelUpPanelTest, ALevelWithoutARowPaysAndListsNothingWithOneWarning) {
    // A table that skips level 8 and ends at 9: the player manager finds no row for 8 either.
    master.levelData[8].Level = 9;
    Apply();
    const int coins = player.GetItemQuant("_BC");
    // Level 7 still has its row, so the rise itself works; the level reached is the one without.
    RiseTo(8);
    RunFor(0.3f);
    ASSERT_TRUE(LevelUp().Showing());
    EXPECT_EQ(TextAt(LevelUpPanel::LevelTextPath), "8");
    EXPECT_EQ(TextAt(LevelUpPanel::UnlockTitlePath), Text("NONE"));
    EXPECT_EQ(player.GetItemQuant("_BC"), coins);
    std::size_t warnings = 0;
    for (const std::string& line : log.Messages(Engine::LogLevel::Warning))
        warnings += line.find("Level 8 has no row in the level table") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(LevelUpPanelTest, TheStarsBurstOnlyWhenTheShownLevelChanged) {
    RiseTo(2);
    // Queues a second popup for level 2, which has to open without stars.
    player.OnLevelChanged.Raise(); // the same level announced again
    RunFor(0.3f);
    EXPECT_EQ(particles->Particles().size(), 10u);
    // Brings the time since the rise to 1.5 seconds, longer than a star lives.
    RunFor(1.2f);
    EXPECT_TRUE(particles->Particles().empty()) << "each star goes after a second";
    Close();
    RunFor(0.3f);
    ASSERT_TRUE(LevelUp().Showing());
    EXPECT_EQ(LevelUp().CurrentLevel(), 2);
    RunFor(0.3f);
    EXPECT_TRUE(particles->Particles().empty()) << "no burst for a level shown already";
}

} // namespace
