// The next-level preview and the species collection bar over the real player manager and the game's
// templates, clock driven by hand: which rows the next level lists, the preview's wait, the bar's
// states and fill, and a claim that pays once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/NextLevelRewards.h"
#include "ui/framework/RewardProgress.h"

namespace {

using Quillmere::LevelUpStub;
using Quillmere::NextLevelRewards;
using Quillmere::RewardProgress;

// Rewrites the master data and the player record in memory, then reads the outcome back from the
// widgets' scene objects: row ids, captions, fill amounts and animator states. Changed master data
// takes effect through Apply, and a changed record shows once the preview is refreshed or the bar
// is given its bird id. The first fixture covers the preview of the next level, the second the
// collection bar and its claim. Waits are driven by RunFor, so the expected moments are exact to
// within a few frames.
class NextLevelRewardsTest : public FrameworkTests::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        master.levelData.clear();
        // Each level costs 100 points, so experience reads as hundredths of a level: level 4 with
        // 70 points stands at 4.7.
        for (int level = 0; level <= 6; ++level) {
            Quillmere::LevelBracketData row;
            row.id = "LEVEL_0" + std::to_string(level);
            row.Level = level;
            row.XPRequired = 100;
            master.levelData.push_back(row);
        }
        Apply();
    }
    NextLevelRewards& Preview() { return container.Resolve<NextLevelRewards>(); }
    // The rows' item ids, in order, once their icons have arrived.
    std::vector<std::string> Rows() {
        // The frames give the icons time to load and let rows replaced by a rebuild be destroyed.
        RunFrames(5);
        std::vector<std::string> ids;
        Engine::SceneObject* rewards = Preview().GetSceneObject().FindChild("Rewards");
        for (std::size_t i = 0; i < rewards->GetChildCount(); ++i) {
            Engine::SceneObject* row = rewards->GetChild(i);
            // A replaced row can still hang under its parent after its destruction, so it is
            // skipped and does not count as a duplicate.
            if (!row->IsDestroyed()) ids.push_back(row->GetComponent<LevelUpStub>()->ItemID());
        }
        return ids;
    }
    static Quillmere::FurnitureData Furniture(float level, bool nest) {
        Quillmere::FurnitureData furniture;
        // Nests and other furniture get different ids, so one of each can stand in the same table.
        furniture.id = nest ? "_F100" : "_F200";
        furniture.levelUnlocked = level;
        furniture.isNest = nest;
        return furniture;
    }
    bool Playing(const char* state) {
        return Preview().GetComponent<Engine::Animator>()->GetCurrentStateInfo().IsName(state);
    }
};

TEST_F(NextLevelRewardsTest, ThePreviewListsTheKindsTheNextWholeLevelUnlocks) {
    struct Case {
        const char* name;
        int level;
        int experience;
        std::vector<Quillmere::FurnitureData> furniture;
        float seedLevel, advertLevel, deliveryLevel;
        int slotLevel;
        std::vector<std::string> rows;
    };
    // The next level is the whole level plus one, so 4.7 lists level 5. Unlock levels are rounded
    // before they are compared, halves to the even neighbour: with level 4 next, 4.5 and 3.5 both
    // become 4, as do 4.4 and 3.6. Rounding halves up would turn 4.5 into 5 and lose the nest row.
    // An unlock at 4 while level 3 is next is not listed early.
    const Case cases[] = {
        {"level 4.7 lists level 5, in the fixed order",
         4,
         70,
         {Furniture(5.0f, true), Furniture(5.0f, false)},
         5.0f,
         5.0f,
         5.0f,
         5,
         {"_I_attention_nest", "NewAmenity", "_I_attention_seeds", "NewMarketing", "NewDelivery",
          "_I_slot_plantIcon"}},
        {"only amenities", 2, 0, {Furniture(3.0f, false)}, 9.0f, 9.0f, 9.0f, 9, {"NewAmenity"}},
        {"nothing unlocks", 2, 0, {Furniture(4.0f, true)}, 9.0f, 9.0f, 9.0f, 9, {}},
        {"a half rounds to the even neighbour",
         3,
         0,
         {Furniture(4.5f, true), Furniture(3.5f, false)},
         4.4f,
         3.6f,
         9.0f,
         9,
         {"_I_attention_nest", "NewAmenity", "_I_attention_seeds", "NewMarketing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        master.furnitureData = c.furniture;
        // Each table is cut to a single entry, so nothing from the previous case or the game's own
        // data can add a row.
        master.seedData.assign(1, {});
        master.seedData[0].id = "_S001";
        master.seedData[0].levelUnlocked = c.seedLevel;
        master.advertisingCampaignData.assign(1, {});
        master.advertisingCampaignData[0].id = "_A001";
        master.advertisingCampaignData[0].levelUnlocked = c.advertLevel;
        master.deliveryData.assign(1, {});
        master.deliveryData[0].id = "_D001";
        master.deliveryData[0].levelUnlocked = c.deliveryLevel;
        master.treeSlotData.assign(1, {});
        master.treeSlotData[0].id = "_T001";
        master.treeSlotData[0].UnlockLevel = c.slotLevel;
        // The master data is applied before the record is set and the preview refreshed, because
        // the rows are built from both.
        Apply();
        Record().Level = c.level;
        Record().Experience = c.experience;
        Preview().Refresh();
        Preview().Refresh(); // a rebuild replaces the rows
        EXPECT_EQ(Rows(), c.rows);
        // The experience does not count here: at 4.7 the current level is still 4.
        EXPECT_EQ(Preview().CurrentLevel(), c.level);
    }
}

TEST_F(NextLevelRewardsTest, ARowTapOpensNoDescriptionForAKindOfUnlock) {
    master.treeSlotData.assign(1, {});
    // Both unlocks are put at level 1, which the rows asserted below show to be the next level for
    // the fixture's untouched record.
    master.treeSlotData[0].UnlockLevel = 1;
    master.furnitureData = {Furniture(1.0f, false)};
    Apply();
    Preview().Refresh();
    // The order is asserted first because the loop below picks the expected caption by index,
    // amenities at 0 and slots at 1.
    ASSERT_EQ(Rows(), (std::vector<std::string>{"NewAmenity", "_I_slot_plantIcon"}));
    Engine::SceneObject* rewards = Preview().GetSceneObject().FindChild("Rewards");
    for (std::size_t i = 0; i < rewards->GetChildCount(); ++i) {
        auto* row = rewards->GetChild(i)->GetComponent<LevelUpStub>();
        EXPECT_EQ(row->Caption(), Text(i == 0 ? "AMENITIES" : "SLOTS"));
        rewards->GetChild(i)->GetComponent<Engine::Button>()->OnClick.Raise();
    }
    // A description opened by a tap gets a few frames to appear before its absence is checked.
    RunFrames(3);
    EXPECT_FALSE(Description().Showing());
}

TEST_F(NextLevelRewardsTest, ThePreviewDropsOutTenSecondsAfterTheLatestDropIn) {
    auto* animator = Preview().GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator->HasClip("NextLevelDropIn"));
    EXPECT_TRUE(animator->HasClip("NextLevelDropOut"));
    xpBarButton->OnClick.Raise(); // a tap on the HUD's experience bar
    EXPECT_TRUE(Playing("NextLevelDropIn"));
    // At 6 s the first wait has 4 s left. The second drop in has to replace it, or the preview
    // would leave at 10 s in total instead of 16 s.
    RunFor(6.0f, 0.1f);
    Preview().DropIn(); // the first wait must not drop it out 4 s from now
    RunFor(9.8f, 0.1f);
    EXPECT_TRUE(Playing("NextLevelDropIn")) << "9.8 s after the second drop in";
    // Brings the time since the second drop in to 10.2 s, just past the wait of ten seconds.
    RunFor(0.4f, 0.1f);
    EXPECT_TRUE(Playing("NextLevelDropOut"));

    Preview().DropIn();
    Preview().DropOut();
    RunFor(11.0f, 0.5f);
    EXPECT_TRUE(Playing("NextLevelDropOut")) << "a drop out stops the wait";
}

} // namespace

namespace {

// Sets up one species that pays 10 of "_HC" and one VIP that points to it. The VIP entry names no
// reward of its own here, so what its claim pays has to come from the species.
class RewardProgressTest : public FrameworkTests::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        Quillmere::BirdData robin;
        robin.id = "_B001";
        robin.Rewards = {"_HC", 10};
        master.birdData = {robin};
        Quillmere::VIPData vip;
        vip.id = "_V001";
        vip.birdID = "_B001";
        master.VIPData = {vip};
        Apply();
    }
    RewardProgress& Bar() { return container.Resolve<RewardProgress>(); }
    // Adds an entry and never replaces one, so a test that loops over cases clears both lists
    // first. The star count and the pending mark are independent: 50 stars without the mark means
    // that the reward was already claimed.
    void SetStars(const std::string& id, int stars, bool pending) {
        Quillmere::BirdCollectionData entry;
        entry.id = id;
        entry.StarCount = stars;
        Record().BirdCollectionData.push_back(entry);
        if (pending) Record().RewardsToClaim.push_back(id);
    }
    // The path has to exist in the bar's template, since the child found is dereferenced at once.
    Engine::SceneObject& Part(const char* path) { return *Bar().GetSceneObject().FindChild(path); }
    std::string Caption() { return Part("Level/Quantity").GetComponent<Engine::Text>()->GetText(); }
    std::string Quantity() {
        return Part("Rewards/Item/Quantity/Heading").GetComponent<Engine::Text>()->GetText();
    }
    float Fill() { return Part("Progress/Front").GetComponent<Engine::Image>()->GetFillAmount(); }
    bool Claimable() { return Part("Progress/Middle").GetComponent<Engine::Button>()->GetInteractable(); }
    // Compares red and green with the bar's own claim colour, so a new colour there needs no
    // change in the tests.
    bool InClaimColour() {
        const Engine::Colour colour = Part("Progress/Front").GetComponent<Engine::Image>()->GetColour();
        return colour.r == Bar().claimColour.r && colour.g == Bar().claimColour.g;
    }
    void Press() { Part("Progress/Middle").GetComponent<Engine::Button>()->OnClick.Raise(); }
};

TEST_F(RewardProgressTest, TheBarShowsFillsAndOffersTheClaimByCountAndPending) {
    struct Case {
        const char* name;
        int stars;
        // The stars just gained. The bar starts from the count without them: 48 stars with 3
        // gained begins at "45 / 50".
        int starsToRemove;
        bool pending;
        std::string captionAtStart;
        float seconds;
        std::string caption;
        float fill;
        bool claimColour, claimable, tick;
        std::string quantity;
    };
    // The times fit 0.4 s for each star shown, plus a small margin. From 45 to 48 takes 1.2 s;
    // from 48 to 52 the bar stops at 50, so just two stars are shown and 0.8 s is enough. At 50
    // stars the pending list decides between an open claim and the tick, and the claimed state
    // empties the quantity.
    const Case cases[] = {
        {"filling, no gain", 20, 0, false, "20 / 50", 0.0f, "20 / 50", 0.4f, false, false, false, "10"},
        {"45 to 48 in 1.2 s, still filling", 48, 3, false, "45 / 50", 1.25f, "48 / 50", 0.96f, false, false,
         false, "10"},
        {"48 to 52 caps at 50 and offers the claim", 52, 4, true, "48 / 50", 0.85f, Text("CLAIMREWARD"), 1.0f,
         true, true, false, "10"},
        {"50 and pending", 50, 0, true, Text("CLAIMREWARD"), 0.15f, Text("CLAIMREWARD"), 1.0f, true, true,
         false, "10"},
        {"50 and claimed", 50, 0, false, Text("MAX"), 0.5f, Text("MAX"), 1.0f, true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are cleared because the helper appends; an id left pending by an earlier case
        // would turn the claimed state into an open claim.
        Record().BirdCollectionData.clear();
        Record().RewardsToClaim.clear();
        SetStars("_B001", c.stars, c.pending);
        Bar().SetBirdID("_B001", c.starsToRemove);
        // Read before any time passes, so this is the caption from which the fill starts.
        EXPECT_EQ(Caption(), c.captionAtStart);
        RunFor(c.seconds);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_NEAR(Fill(), c.fill, 1e-4f);
        EXPECT_EQ(InClaimColour(), c.claimColour);
        EXPECT_EQ(Claimable(), c.claimable);
        EXPECT_EQ(Part("Rewards/Tick").IsActiveSelf(), c.tick);
        // The item and the tick exclude each other: the reward is shown until it is claimed, then
        // the tick takes its place.
        EXPECT_EQ(Part("Rewards/Item").IsActiveSelf(), !c.tick);
        EXPECT_EQ(Quantity(), c.quantity);
    }
}

TEST_F(RewardProgressTest, TheFillTakesItsTimeFromTheStarsGained) {
    SetStars("_B001", 48, false);
    Bar().SetBirdID("_B001", 3);
    // Three stars need 1.2 s, so at 1.1 s the bar is still moving, and the further 0.15 s brings
    // it to 1.25 s. The two checks enclose the duration from both sides.
    RunFor(1.1f);
    EXPECT_NE(Caption(), "48 / 50") << "the fill is not over at 1.1 s";
    EXPECT_LT(Fill(), 0.96f);
    RunFor(0.15f);
    EXPECT_EQ(Caption(), "48 / 50");
}

TEST_F(RewardProgressTest, AClaimPaysOncePendingIdsOnlyAndWritesTheListFirst) {
    struct Case {
        const char* id;
        bool pending;
        int paid; // of "_HC"
    };
    const Case cases[] = {
        {"_B001", true, 10},
        {"_V001", true, 20}, // a VIP is paid twice its species' reward
        {"_B001", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Record().BirdCollectionData.clear();
        // An unrelated pending id shows that a claim removes its own entry and leaves the rest of
        // the list alone.
        Record().RewardsToClaim = {"_B777"};
        Record().CurrentItems.clear();
        log.Clear();
        SetStars(c.id, 50, c.pending);
        Bar().SetBirdID(c.id, 0);
        RunFor(0.2f);
        std::vector<std::string> pendingWhenPaid;
        // Copies the pending list at the moment the item count changes. The claimed id must
        // already be gone by then; paying first would leave a moment in which the reward is paid
        // and still claimable. The vector is declared before the token, so it outlives the
        // subscription that writes to it.
        auto token = player.OnItemQuantityChanged.SubscribeScoped(
            [&] { pendingWhenPaid = player.GetListRewardsToClaim(); });
        Press();
        Press(); // a second press pays nothing
        EXPECT_EQ(player.GetItemQuant("_HC"), c.paid);
        // One claim starts one flight whatever the amount, so the VIP's 20 still counts as one.
        EXPECT_EQ(Flights().size(), c.paid ? 1u : 0u);
        EXPECT_EQ(player.GetListRewardsToClaim(), std::vector<std::string>{"_B777"});
        // Without a payment the item event is not raised, the copy stays empty and there is
        // nothing to compare.
        if (c.paid) {
            EXPECT_EQ(pendingWhenPaid, std::vector<std::string>{"_B777"});
        }
        EXPECT_FALSE(Claimable());
        EXPECT_TRUE(Part("Rewards/Tick").IsActiveSelf());
        EXPECT_EQ(Caption(), Text("MAX"));
    }
}

} // namespace
