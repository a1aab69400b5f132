// The task row over the game's template of three reward icons: what a task shows at each state, the
// claim (once, never while fading in, and always ending in the row's removal) and the fade-in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Quillmere::QuantityTuple;
using Quillmere::TaskStub;

// Builds task rows through the container's factory and checks what they draw, how a claim runs its
// course and how a fade-in holds a claim back. Row() subscribes to both events of a new row before
// any frame runs, so its claim and its removal end up as guids in claimed and removed. The tests
// then press, run time forward and read the row's parts by path. Rows made in one test share those
// two lists, the player's items and the flights, so a test that loops over claims must reset them
// or count from a mark.
class TaskStubTest : public FrameworkTests::RewardsFixture {
protected:
    // Completion follows from the two counts, as done >= of: 3 of 10 is incomplete, 5 of 5 is
    // complete. No guid is set here, so a test that needs one reads it back from the row.
    static Quillmere::TaskData Task(int done, int of, std::vector<QuantityTuple> rewards) {
        Quillmere::TaskData task;
        task.taskID = "task01";
        task.name = "Guests";
        task.desc = "Check in guests";
        task.quantity = of;
        task.quantityComplete = done;
        task.complete = done >= of;
        task.rewards = std::move(rewards);
        return task;
    }
    // Returns the first count entries of the list, so count may be at most 3. Because it is a
    // prefix, Rewards(3)[i] is also the expected i-th reward of a row with fewer: Rewards(2) holds
    // 25 of _BC and 3 of _HC.
    static std::vector<QuantityTuple> Rewards(std::size_t count) {
        const std::vector<QuantityTuple> all = {{"_BC", 25}, {"_HC", 3}, {"_F001", 1}};
        return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count)};
    }
    // A row in a menu's list, with its sprites arrived.
    TaskStub& Row(const Quillmere::TaskData& task) {
        Engine::SceneObject* list = Engine::SceneObject::Create("Content");
        Engine::RectTransform::Ensure(*list);
        TaskStub* row = container.Resolve<TaskStub::Factory>().Create(list->GetTransform(), task);
        row->OnClaimReward.Subscribe([this](const std::string& guid) { claimed.push_back(guid); });
        row->OnTaskRemoved.Subscribe([this](const std::string& guid) { removed.push_back(guid); });
        RunFrames(3);
        return *row;
    }
    static Engine::SceneObject& Part(TaskStub& row, const std::string& path) {
        Engine::SceneObject* part = row.GetSceneObject().FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
    static Engine::Image& ImageOf(TaskStub& row, const std::string& path) {
        return *Part(row, path).GetComponent<Engine::Image>();
    }
    static std::string TextOf(TaskStub& row, const std::string& path) {
        return Part(row, path).GetComponent<Engine::Text>()->GetText();
    }
    // The icons are reached by index because all three carry the same name, which a lookup by path
    // could not tell apart.
    static Engine::SceneObject& RewardIcon(TaskStub& row, int i) {
        return *Part(row, TaskStub::RewardContainerPath).GetChild(static_cast<std::size_t>(i));
    }
    static float Alpha(TaskStub& row) {
        return row.GetSceneObject().GetComponent<Engine::CanvasGroup>()->GetAlpha();
    }

    // Guids in the order the events were raised. They are lists rather than flags, so a claim or
    // removal raised twice shows up as a second entry.
    std::vector<std::string> claimed;
    std::vector<std::string> removed;
};

TEST_F(TaskStubTest, ARowShowsItsTasksProgressStateAndRewards) {
    struct Case {
        const char* name;
        int done;
        int of;
        std::size_t rewards;
        const char* caption;
        float fill;
        std::vector<bool> iconsShown;
    };
    // The fill is done divided by of, so 3 of 10 gives 0.3, and the flags say which of the three
    // template icons stay visible.
    for (const Case& c : {Case{"three of ten, two rewards", 3, 10, 2, "3/10", 0.3f, {true, true, false}},
                          Case{"complete, three rewards", 10, 10, 3, "10/10", 1.0f, {true, true, true}},
                          Case{"no rewards", 0, 5, 0, "0/5", 0.0f, {false, false, false}}}) {
        SCOPED_TRACE(c.name);
        TaskStub& row = Row(Task(c.done, c.of, Rewards(c.rewards)));
        const bool complete = c.done >= c.of;
        EXPECT_EQ(TextOf(row, TaskStub::TitlePath), "Guests");
        EXPECT_EQ(TextOf(row, TaskStub::DescPath), "Check in guests");
        EXPECT_EQ(TextOf(row, TaskStub::QuantityPath), c.caption);
        EXPECT_FLOAT_EQ(ImageOf(row, TaskStub::ProgressPath).GetFillAmount(), c.fill);
        EXPECT_NE(ImageOf(row, TaskStub::TaskIconPath).GetSprite(), nullptr) << "the icon _I_icon_task01";
        EXPECT_EQ(ImageOf(row, TaskStub::BorderPath).GetColour(),
                  complete ? row.completeBorder : row.incompleteBorder);
        EXPECT_EQ(ImageOf(row, TaskStub::RewardContainerPath).GetColour(),
                  complete ? row.completeContainer : row.incompleteContainer);
        // These three parts exist in the template at all times and are only switched on for a
        // complete task, so both states are checked.
        for (const char* part :
             {TaskStub::RewardContainerShadowPath, TaskStub::ClaimTextPath, TaskStub::CompleteTickPath})
            EXPECT_EQ(Part(row, part).IsActiveSelf(), complete) << part;
        EXPECT_EQ(Part(row, TaskStub::RewardContainerPath).GetComponent<Engine::Button>()->GetInteractable(),
                  complete);
        // Runs over all three icons and not over the task's rewards, so an icon left visible
        // without a reward is caught: with two rewards the third must be hidden.
        for (int i = 0; i < 3; ++i) {
            Engine::SceneObject& icon = RewardIcon(row, i);
            ASSERT_EQ(icon.GetName(), TaskStub::RewardIconName);
            EXPECT_EQ(icon.IsActiveSelf(), c.iconsShown[static_cast<std::size_t>(i)]) << i;
            // A hidden icon has no reward behind it, so its sprite, text and colour are left
            // unchecked.
            if (!icon.IsActiveSelf()) continue;
            EXPECT_NE(icon.FindChild("Icon")->GetComponent<Engine::Image>()->GetSprite(), nullptr);
            EXPECT_EQ(icon.FindChild("BottomMask/Quantity")->GetComponent<Engine::Text>()->GetText(),
                      std::to_string(Rewards(3)[static_cast<std::size_t>(i)].quant));
            EXPECT_EQ(icon.FindChild("BottomMask/Image")->GetComponent<Engine::Image>()->GetColour(),
                      complete ? row.completeReward : row.incompleteReward);
        }
    }
    // Read after all the cases, so a part that was looked up and not found in any of the three
    // rows fails here.
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << "the template lacks a part";
}

TEST_F(TaskStubTest, AClaimPaysOnceAndEndsInOneRemovalEvenWithoutRewards) {
    struct Case {
        const char* name;
        std::size_t rewards;
        bool fadingIn;
        int presses;
        std::size_t paid; // rewards flown and added
    };
    // Only the fade-in turns a press away. A claim without rewards still goes through and differs
    // only in that nothing flies.
    for (const Case& c : {Case{"three rewards", 3, false, 1, 3}, Case{"pressed twice", 3, false, 2, 3},
                          Case{"while fading in", 3, true, 1, 0},
                          // A claim without rewards still fades out, so the menu replaces the row.
                          Case{"no rewards", 0, false, 1, 0}}) {
        SCOPED_TRACE(c.name);
        // What the case before left behind has to go. With its items kept, the second case would
        // find 50 of _BC where 25 are expected.
        claimed.clear();
        removed.clear();
        Record().CurrentItems.clear();
        // The flights of earlier cases stay in the list, so only the tail from this mark belongs
        // to the row: the second case starts counting at 3.
        const std::size_t flightsBefore = Flights().size();
        TaskStub& row = Row(Task(5, 5, Rewards(c.rewards)));
        const std::string guid = row.taskData().guid;
        // No frame runs between the start of the fade and the press, so the press falls inside the
        // transition.
        if (c.fadingIn) row.DoFadeIn();
        for (int i = 0; i < c.presses; ++i)
            row.ClaimButtonPress();
        const std::vector<std::string> all = Flights();
        const std::vector<std::string> flights(all.begin() + static_cast<std::ptrdiff_t>(flightsBefore),
                                               all.end());
        // Stops the test on a wrong count, because the loop below indexes flights up to paid.
        ASSERT_EQ(flights.size(), c.paid);
        for (std::size_t i = 0; i < c.paid; ++i) {
            const QuantityTuple reward = Rewards(3)[i];
            EXPECT_EQ(flights[i], "Item effect " + reward.id + " x" + std::to_string(reward.quant) +
                                      " from " + TaskStub::RewardIconName);
            EXPECT_EQ(player.GetItemQuant(reward.id), reward.quant) << reward.id;
        }
        const bool claims = !c.fadingIn;
        EXPECT_EQ(claimed, claims ? std::vector<std::string>{guid} : std::vector<std::string>{});
        EXPECT_EQ(row.RewardClaimed(), claims);

        // Half a second is inside the one-second fade-out, and the 0.6 that follow bring the total
        // to 1.1, just past its end.
        RunFor(0.5f);
        EXPECT_TRUE(removed.empty()) << "the fade-out lasts a second";
        RunFor(0.6f);
        EXPECT_EQ(removed, claims ? std::vector<std::string>{guid} : std::vector<std::string>{});
        // A refused press leaves the row in place with its subscriptions, so the checks of the end
        // state do not apply to it.
        if (!claims) continue;
        EXPECT_FLOAT_EQ(Alpha(row), 0.0f);
        EXPECT_TRUE(row.OnClaimReward.Empty() && row.OnTaskRemoved.Empty()) << "the menu is let go";
    }
}

TEST_F(TaskStubTest, AReplacementFadesInOverASecondAndCanBeClaimedAfterwards) {
    TaskStub& row = Row(Task(5, 5, Rewards(1)));
    row.DoFadeIn();
    // No frame has run yet, so the row must turn transparent in the call itself and not flash at
    // full alpha first.
    EXPECT_FLOAT_EQ(Alpha(row), 0.0f);
    EXPECT_TRUE(row.InTransition());
    RunFor(0.5f);
    // The alpha moves in steps of a frame, so the halfway value is allowed to be a little off 0.5.
    EXPECT_NEAR(Alpha(row), 0.5f, 0.06f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(Alpha(row), 1.0f);
    EXPECT_FALSE(row.InTransition());
    // The press that is refused during the fade is accepted now, which shows that the end of the
    // fade lifts the block.
    row.ClaimButtonPress();
    EXPECT_EQ(claimed.size(), 1u);
}

} // namespace
