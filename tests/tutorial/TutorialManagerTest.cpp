// The tutorial's evaluation pass on small step lists of the test's own: the order of activations,
// completions, payments and the all-complete event, a restart over the same player, the upgrade's
// complete-everything start, passes that nest inside a payment, and the forced completion.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialStep.h"

namespace {

using namespace Quillmere;
using Strings = std::vector<std::string>;

// Declared ahead because the functions in PassCase take the test by reference, while the test
// class takes PassCase as its parameter.
class TutorialPass;

// One scenario for the evaluation pass. The test builds the steps, runs `before`, starts the
// tutorial, runs `after`, and then compares the whole log and the saved completions with the two
// lists, order included.
struct PassCase {
    const char* name;
    // A function rather than a list, so the steps are built when the row's test runs.
    std::function<std::vector<TutorialData>()> steps;
    std::function<void(TutorialPass&)> before; // before the start
    std::function<void(TutorialPass&)> after;  // after it
    // The exact log: "activated", "completed" and "paid" entries and "all complete". An extra or
    // repeated entry fails the row as surely as a missing one.
    Strings heard;
    // The ids in the player's record at the end, including those that `before` put there.
    Strings completed;
};

using T = TutorialTests::TutorialFixture;
using TutorialManagerTest = TutorialTests::TutorialFixture;

// The objective most rows share: one plant of seed _S001 meets it, so AddPlantFor("_S001")
// completes the step, before the start or after it.
void Sow(WorldStateRequirement& o) {
    o.Decoration = {"_S001", 1};
}

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialPass : public T, public ::testing::WithParamInterface<PassCase> {
public:
    // Static because ValuesIn asks for the rows before a fixture object exists.
    static std::vector<PassCase> Cases();
};

std::vector<PassCase> TutorialPass::Cases() {
    using P = TutorialPass;
    // Static storage lets a row's lambda call this without capturing it.
    static const auto Plant = [](P& t) { t.AddPlantFor("_S001"); };
    return {
        {"PrerequisitesChainTheSteps",
         [] {
             // Each step waits for the one before it. The last uses Never, so it stays open and
             // "all complete" must not appear in the log.
             return std::vector{T::Step("_U001", {}, Sow),
                                T::Step("_U002", {"_U001"},
                                        [](auto& o) {
                                            o.Furniture = {"_F001", 1};
                                        }),
                                T::Step("_U003", {"_U002"}, T::Never)};
         },
         {},
         [](P& t) {
             EXPECT_EQ(t.ActiveIDs(), Strings{"_U001"});
             t.AddFurniture("_F101"); // another piece leaves the second step waiting
             // Completes _U001 and thereby activates _U002. The nest added next then meets that
             // step, which frees _U003.
             t.AddPlantFor("_S001");
             t.AddFurniture("_F001");
         },
         {"activated _U001", "completed _U001", "activated _U002", "completed _U002", "activated _U003"},
         {"_U001", "_U002"}},
        {"AnObjectiveAlreadyMetCompletesInTheActivatingPass",
         [] {
             return std::vector{T::Step("_U001", {}, Sow), T::Step("_U002", {"_U001"}, T::Never)};
         },
         Plant,
         {},
         {"activated _U001", "completed _U001", "activated _U002"},
         {"_U001"}},
        {"AnEventCompletesItsStepAndPaysItsCurrency",
         [] {
             return std::vector{T::Step("_U001", {},
                                        [](auto& o) {
                                            // A harvest is met by an event, not by a state that a
                                            // later pass could read, so the test raises
                                            // OnPlantHarvest itself. The plant it passes decides
                                            // whether the seed matches.
                                            o.Harvest = {"_S001", 1};
                                        },
                                        {{"_BC", 5}}),
                                T::Step("_U002", {"_U001"}, T::Never)};
         },
         {},
         [](P& t) {
             PlantEntity& other = t.AddPlantFor("_S002");
             t.plants.OnPlantHarvest.Raise(other, {});
             EXPECT_EQ(t.ActiveIDs(), Strings{"_U001"}) << "another seed's harvest";
             t.plants.OnPlantHarvest.Raise(t.AddPlantFor("_S001"), {});
             EXPECT_EQ(t.player.GetItemQuant("_BC"), 5);
         },
         {"activated _U001", "completed _U001", "paid _BC 5", "activated _U002"},
         {"_U001"}},
        {"ACampaignRewardReservesItsGuests",
         [] {
             // A campaign id as a reward is granted as reservations instead of being stored as an
             // item, which is why the log has no "paid" entry for it.
             return std::vector{T::Step("_U001", {}, Sow, {{"_A001", 3}}),
                                T::Step("_U002", {"_U001"}, [](auto& o) {
                                    // Met by the two reservations that the reward of _U001
                                    // creates, so the payment alone carries the tutorial to its
                                    // end.
                                    o.Reservation = {"_B002", 2};
                                })};
         },
         Plant,
         [](P& t) {
             EXPECT_EQ(t.reservations.BirdReservations().size(), 2u) << "one campaign, whatever the quantity";
             EXPECT_EQ(t.player.GetItemQuant("_A001"), 0);
         },
         {"activated _U001", "completed _U001", "activated _U002", "completed _U002", "all complete"},
         {"_U001", "_U002"}},
        {"APhotoMustShowEveryListedGuest",
         [] {
             return std::vector{T::Step("_U001", {},
                                        [](auto& o) {
                                            // Mixes an ordinary guest id, a second guest known by
                                            // _V001, and a blank entry that must not count as a
                                            // guest to be found.
                                            o.TakePhoto = {{"_B002", 1}, {"_V001", 1}, {"", 0}};
                                        }),
                                T::Step("_U002", {"_U001"}, T::Never)};
         },
         {},
         [](P& t) {
             BirdEntity& guest = t.AddGuest("_B002");
             BirdEntity& vip = t.AddGuest("_B001", "_V001");
             t.photoCamera->OnPhotoTaken().Raise({&guest});
             t.photoCamera->OnPhotoTaken().Raise({});
             EXPECT_EQ(t.ActiveIDs(), Strings{"_U001"}) << "one of the two guests";
             // The guests stand in the reverse of the listed order, which must not matter.
             t.photoCamera->OnPhotoTaken().Raise({&vip, &guest});
         },
         {"activated _U001", "completed _U001", "activated _U002"},
         {"_U001"}},
        {"ARestartActivatesTheOpenStepAgainAndPaysNothingTwice",
         [] {
             return std::vector{T::Step("_U001", {}, Sow, {{"_F001", 1}}),
                                T::Step("_U002", {"_U001"}, T::Never, {{"_BC", 1}})};
         },
         Plant,
         [](P& t) {
             // A second manager over the same player and world plays the part of a restart. It
             // finds _U001 in the saved completions and leaves it alone, then activates _U002,
             // which was still open.
             TutorialManager again;
             again.Initialise(t.furniture, t.reservations, t.world, t.player, t.data, t.ads, t.slots,
                              t.deliveries, t.birds, t.start, t.plants, *t.photoCamera, *t.ui, *t.guestbook,
                              *t.birdCard, *t.faqBook, *t.taskMenu, *t.faqExpanded, t.events, *t.hud, t.ar);
             again.OnTutorialActivated.Subscribe(
                 [&t](const TutorialData& s) { t.heard.push_back("again " + s.id); });
             // Writes to the same log with its own prefix, so a repeated completion would show up
             // as "again done _U001" and fail the row.
             again.OnTutorialComplete.Subscribe(
                 [&t](const TutorialData& s) { t.heard.push_back("again done " + s.id); });
             t.routines->StartRoutine(again.DoPrioritizedStart());
             EXPECT_EQ(t.player.GetItemQuant("_F001"), 1);
         },
         {"activated _U001", "completed _U001", "paid _F001 1", "activated _U002", "again _U002"},
         {"_U001"}},
        {"AnUpgradedSaveCompletesEveryStepQuietlyAndPaysByTheRewardRule",
         [] {
             // Four rewards, three treatments: _BC is paid as an item, _A001 becomes reservations,
             // and the "-" and blank entries are passed over.
             return std::vector{T::Step("_U001", {}, Sow, {{"_BC", 2}, {"-", 0}, {"_A001", 1}, {"", 0}}),
                                T::Step("_U002", {"_U001"}, T::Never, {{"_F001", 1}})};
         },
         [](P& t) { t.Record().ForceCompleteAllTutorials = true; },
         [](P& t) {
             const auto& items = t.player.Items();
             EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const QuantityTuple& item) {
                 return item.id == "-" || item.id.empty() || item.id == "_A001";
             }));
             EXPECT_EQ(t.reservations.BirdReservations().size(), 2u) << "the campaign granted";
             EXPECT_TRUE(t.tutorial.ActiveTutorials().empty());
         },
         {"paid _BC 2", "paid _F001 1"},
         {"_U001", "_U002"}},
        {"APassInsideAPaymentTakesUpNoStepTheOuterPassIsCompleting",
         [] {
             // Both steps are met in the same pass. Paying _BC changes the player and starts
             // another pass inside the first, while _U002 is active, met and not yet completed.
             // Were the inner pass to take it up, _U002 would complete and pay twice, leaving two
             // _F001 instead of one.
             return std::vector{T::Step("_U001", {}, Sow, {{"_BC", 5}}),
                                T::Step("_U002", {}, Sow, {{"_F001", 1}})};
         },
         Plant,
         [](P& t) { EXPECT_EQ(t.player.GetItemQuant("_F001"), 1); },
         {"activated _U001", "activated _U002", "completed _U001", "paid _BC 5", "completed _U002",
          "paid _F001 1", "all complete"},
         {"_U001", "_U002"}},
        {"ChainedPassesRaiseAllCompleteOnce",
         [] {
             return std::vector{T::Step("_U001", {}, Sow), T::Step("_U002", {"_U001"}, Sow)};
         },
         Plant,
         [](P& t) { t.AddPlantFor("_S003"); },
         {"activated _U001", "completed _U001", "activated _U002", "completed _U002", "all complete"},
         {"_U001", "_U002"}},
        {"ASavedIdTheDataLacksDoesNotCountAsAStep",
         [] {
             return std::vector{T::Step("_U001", {}, Sow), T::Step("_U002", {"_U001"}, T::Never)};
         },
         [](P& t) {
             // With _U999 saved, completing _U001 gives two saved ids against two steps in the
             // data. Comparing the counts alone would declare the tutorial finished while _U002 is
             // still open.
             t.Record().CompletedTutorialSteps = {"_U999"};
             Plant(t);
         },
         {},
         {"activated _U001", "completed _U001", "activated _U002"},
         {"_U999", "_U001"}},
        {"ARewardOfAnUnknownKindIsSkippedAndTheRestPaid",
         [] {
             // The unknown reward comes first, so the row also shows that skipping it does not
             // stop the payment of _BC after it.
             return std::vector{T::Step("_U001", {}, Sow, {{"_Q001", 1}, {"_BC", 2}})};
         },
         Plant,
         [](P& t) {
             EXPECT_EQ(t.player.GetItemQuant("_Q001"), 0);
             EXPECT_EQ(t.LogCount(Engine::LogLevel::Warning, "rewards _Q001"), 1);
         },
         {"activated _U001", "completed _U001", "paid _BC 2", "all complete"},
         {"_U001"}},
    };
}

// Runs one row through the shared sequence; `before` and `after` are optional and are checked,
// since calling an empty std::function throws.
TEST_P(TutorialPass, ActivatesCompletesAndPaysInOrder) {
    const PassCase& c = GetParam();
    SetSteps(c.steps());
    if (c.before) c.before(*this);
    StartTutorial();
    if (c.after) c.after(*this);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(Completed(), c.completed);
    // Ties the info log to the event: one line when _U001 completes normally, none when the
    // upgrade completes it quietly.
    EXPECT_EQ(LogCount(Engine::LogLevel::Info, "Tutorial step _U001 completed"),
              std::count(c.heard.begin(), c.heard.end(), "completed _U001"));
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialPass, ::testing::ValuesIn(TutorialPass::Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TutorialManagerTest, LastTwoStepsCompletingTogetherRaiseAllCompleteOnce) {
    // _U001 can never be met, so only forcing it gets it out of the way and leaves the other two
    // as the last open steps.
    SetSteps({Step("_U001", {}, Never), Step("_U002", {}, Sow), Step("_U003", {}, Sow)});
    StartTutorial();
    ASSERT_TRUE(tutorial.ForceCompleteTutorial("_U001"));
    // One plant meets _U002 and _U003 in the same pass. The end must be raised after the second of
    // them, not once for each.
    AddPlantFor("_S001");
    EXPECT_EQ(heard, (Strings{"activated _U001", "activated _U002", "activated _U003", "completed _U001",
                              "completed _U002", "completed _U003", "all complete"}));
}

TEST_F(TutorialManagerTest, ForcingCompletesOnlyAnActiveStep) {
    SetSteps({Step("_U001", {}, Never), Step("_U002", {"_U001"}, Never)});
    StartTutorial();
    // _U002 exists but still waits for its prerequisite, and _U009 is not in the data; both are
    // refused without side effects.
    EXPECT_FALSE(tutorial.ForceCompleteTutorial("_U002")) << "waiting";
    EXPECT_FALSE(tutorial.ForceCompleteTutorial("_U009"));
    EXPECT_EQ(heard, Strings{"activated _U001"}) << "and no pass ran";
    ASSERT_NE(tutorial.GetActiveTutorialByID("_U001"), nullptr);
    // Compares addresses, not contents: the manager returns the element in the data's list, not a
    // copy.
    EXPECT_EQ(tutorial.GetActiveTutorialByID("_U001"), &data.GetTutorialData()[0]) << "the data's own record";
    EXPECT_TRUE(tutorial.ForceCompleteTutorial("_U001"));
    EXPECT_FALSE(tutorial.ForceCompleteTutorial("_U001")) << "done";
    EXPECT_EQ(heard, (Strings{"activated _U001", "completed _U001", "activated _U002"}));
    EXPECT_EQ(tutorial.GetActiveTutorialByID("_U001"), nullptr);
    const TutorialData& second = data.GetTutorialData()[1];
    EXPECT_TRUE(tutorial.IsCurrentlyActive(second));
    EXPECT_FALSE(tutorial.IsPreviouslyCompleted(second));
    // Its prerequisite _U001 is done, yet the answer is false, because an active step may not be
    // activated a second time.
    EXPECT_FALSE(tutorial.MeetsPrerequisite(second)) << "active already";
    EXPECT_TRUE(tutorial.IsPreviouslyCompleted(data.GetTutorialData()[0]));
}

TEST(TutorialStep, IsARecordOfIdGroupAndFlags) {
    int activated = 0;
    TutorialStep step(TutorialStepID::TapBirdAction, TutorialStepGroupID::DiscoverBirdGroup);
    // The setters can be chained. The action captures the local counter by reference, so the count
    // shows exactly when it is called.
    step.SetPrerequisites({TutorialStepID::WelcomeInfo}).SetActivateAction([&] { ++activated; });
    step.IsStarted = true;
    EXPECT_EQ(step.ToString(), "Tutorial step: TapBirdAction");
    EXPECT_TRUE(step.CheckCompleted());
    const TutorialStep clone = step.CloneForSerialise();
    // Equal although the clone has lost its prerequisites and its action, so neither takes part in
    // the comparison. Id, group and the started flag are carried over.
    EXPECT_EQ(clone, step);
    EXPECT_EQ(clone.Group, TutorialStepGroupID::DiscoverBirdGroup);
    EXPECT_TRUE(clone.IsStarted);
    EXPECT_TRUE(clone.Prerequisites.empty());
    EXPECT_FALSE(clone.ActivateAction);
    step.ActivateAction();
    // Exactly one call, the explicit one above; neither CheckCompleted nor cloning ran the action.
    EXPECT_EQ(activated, 1);
    // The group is the same and the id differs, which is enough to make two steps unequal.
    EXPECT_FALSE(step ==
                 TutorialStep(TutorialStepID::TurnOnARAction, TutorialStepGroupID::DiscoverBirdGroup));
    EXPECT_EQ(TutorialStep(TutorialStepID::TurnOnARAction, TutorialStepGroupID::ARGroup).ToString(),
              "Tutorial step: TurnOnARAction");
}

} // namespace
