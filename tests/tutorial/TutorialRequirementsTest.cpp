// The polled test of a step's condition record against the fixture world, a row per field: what meets
// it and what does not, the exact count of plants, the fractional level, event fields that only their
// event meets, ids of a kind the game does not know, a tree slot named by no slot or by two, and the AR
// condition before and after the availability check.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tutorial/TutorialFixture.h"

namespace {

using namespace Quillmere;

// Runs a table of small worlds past the tutorial manager's MeetsRequirements. Each row's `arrange`
// shapes the fixture's world, its `requirement` fills a fresh record, and the answer is compared
// with `met`; the log is then checked for the row's warning, or for having none. Cases() builds
// the rows before a fixture exists, so they hold functions that receive the fixture later instead
// of touching it themselves. One further test, outside the table, follows the currency flash
// across two calls.
class TutorialRequirementsTest;

struct RequirementCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores only.
    const char* name;
    // Runs first, on the fixture of the row's own test, so nothing a row sets up reaches another
    // row.
    std::function<void(TutorialRequirementsTest&)> arrange;
    std::function<void(WorldStateRequirement&)> requirement;
    bool met;
    // Null is a claim too: the test then fails if any warning at all was logged.
    const char* warning = nullptr; // logged once, over two tests
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failing row
// would be shown as raw bytes.
void PrintTo(const RequirementCase& c, std::ostream* os) {
    *os << c.name;
}

// Serves TEST_P and TEST_F alike. GetParam() may only be called from the TEST_P body, since the
// TEST_F one has no parameter.
class TutorialRequirementsTest : public TutorialTests::TutorialFixture,
                                 public ::testing::WithParamInterface<RequirementCase> {
public:
    // Static because the suite is instantiated without an object. As a member it also gives its
    // lambdas access to the protected helpers and slots below.
    static std::vector<RequirementCase> Cases();

protected:
    // Two furniture slots, "_T001" and "_T002", open; with `twin`, a third that also carries "_T001".
    void OpenSlots(bool twin = false) {
        first = &MakeSlot(TreeSlotType::Furniture, "01");
        second = &MakeSlot(TreeSlotType::Furniture, "02");
        std::vector<TreeSlotEntity*> all{first, second};
        if (twin) all.push_back(&MakeSlot(TreeSlotType::Reception, "03")); // takes no definition here
        // Definitions are handed out here, so this comes before the twin copies the first slot's
        // data and before the slots are unlocked.
        slots.SetupTreeSlots(all);
        // The twin is left out of the unlocking below. With it, "_T001" fits two slots, one of
        // them open, and the row expects a refusal all the same.
        if (twin) all.back()->SetData(*first->Data());
        first->Unlock();
        second->Unlock();
    }
    // Hands back the bird it was given, so a row can go on to set more fields in the same
    // expression.
    BirdEntity& Resting(BirdEntity& bird) {
        bird.Instance->IsOnCooldown = true;
        return bird;
    }

    TreeSlotEntity* first = nullptr;
    TreeSlotEntity* second = nullptr;
};

std::vector<RequirementCase> TutorialRequirementsTest::Cases() {
    using P = TutorialRequirementsTest;
    using R = WorldStateRequirement;
    // For rows that need nothing beyond the world the fixture starts with.
    const auto none = [](P&) {};
    const auto guest = [](P& t) { t.AddGuest("_B001"); };
    return {
        {"AnUnsetRecordAsksNothing", none, [](R&) {}, true},
        {"ItemHeld", [](P& t) { t.player.AddItem("_BC", 5); },
         [](R& r) {
             // Five held against five asked is the boundary: reaching the amount is enough, and
             // the next row with four held falls one short.
             r.Item = {"_BC", 5};
         },
         true},
        {"ItemShort", [](P& t) { t.player.AddItem("_BC", 4); },
         [](R& r) {
             r.Item = {"_BC", 5};
         },
         false},
        {"RoostingSpecies", guest,
         [](R& r) {
             r.Roosting = {"_B001", 1};
         },
         true},
        {"RoostingVIP", [](P& t) { t.AddGuest("_B001", "_V001"); },
         [](R& r) {
             // The same guest can be asked for by the second id it was added with, not just by its
             // species.
             r.Roosting = {"_V001", 1};
         },
         true},
        {"RoostingOtherSpecies", guest,
         [](R& r) {
             r.Roosting = {"_B002", 1};
         },
         false},
        {"RoostingTooFew", guest,
         [](R& r) {
             r.Roosting = {"_B001", 2};
         },
         false},
        {"RoostingOtherKindCountsNone", guest,
         [](R& r) {
             // A furniture id is a known kind that never roosts, so it counts as zero against the
             // one asked and fails without a warning.
             r.Roosting = {"_F001", 1};
         },
         false},
        {"RoostingUnknownPrefix", guest,
         [](R& r) {
             // The count asked is zero, which any tally would reach. The refusal can therefore
             // come only from the unknown prefix, and that is also what logs the warning.
             r.Roosting = {"_Q001", 0};
         },
         false, "Roosting id _Q001"},
        {"AdvertisingIsAnEvent", none, [](R& r) { r.Advertising = "_A001"; }, false},
        {"DecorationTwoOfTwo",
         [](P& t) {
             t.AddPlantFor("_S001");
             t.AddPlantFor("_S001");
             // A plant of another species, which must stay out of the count: the total is three,
             // but "_S001" has two.
             t.AddPlantFor("_S002");
         },
         [](R& r) {
             r.Decoration = {"_S001", 2};
         },
         true},
        {"DecorationThreeIsNotTwo",
         [](P& t) {
             for (int i = 0; i < 3; ++i)
                 t.AddPlantFor("_S001");
         },
         [](R& r) {
             // Three plants are more than two and still fail, so this field compares for equality,
             // unlike a minimum.
             r.Decoration = {"_S001", 2};
         },
         false},
        {"ReservationWaiting", [](P& t) { t.reservations.CreateReservation("_B002", 0, false); },
         [](R& r) {
             r.Reservation = {"_B002", 1};
         },
         true},
        {"ReservationNone", none,
         [](R& r) {
             r.Reservation = {"_B002", 1};
         },
         false},
        {"FurnitureStanding", [](P& t) { t.AddFurniture("_F101"); },
         [](R& r) {
             r.Furniture = {"_F101", 1};
         },
         true},
        {"FurnitureNone", [](P& t) { t.AddFurniture("_F001"); },
         [](R& r) {
             // Furniture does stand here, but under another id, so the refusal comes from the id
             // and not from an empty world.
             r.Furniture = {"_F101", 1};
         },
         false},
        {"ReadyToAttendAwake", guest,
         [](R& r) {
             r.ReadyToAttend = {"_B001", 1};
         },
         true},
        {"ReadyToAttendResting", [](P& t) { t.Resting(t.AddGuest("_B001")); },
         [](R& r) {
             // A guest on cooldown is present but not counted, leaving zero against one.
             r.ReadyToAttend = {"_B001", 1};
         },
         false},
        {"ReadyToAttendOtherKindNone", none,
         [](R& r) {
             // Zero asked of a known kind that cannot attend is met, as zero reaches zero. The
             // unknown prefix below asks for zero as well and is refused.
             r.ReadyToAttend = {"_F001", 0};
         },
         true},
        {"ReadyToAttendOtherKindSome", none,
         [](R& r) {
             r.ReadyToAttend = {"_F001", 1};
         },
         false},
        {"ReadyToAttendUnknownPrefix", none,
         [](R& r) {
             r.ReadyToAttend = {"_Q001", 0};
         },
         false, "ReadyToAttend id _Q001"},
        {"UnlockedSlotOpen", [](P& t) { t.OpenSlots(); }, [](R& r) { r.UnlockedSlot = "_T002"; }, true},
        {"UnlockedSlotLocked",
         [](P& t) {
             t.OpenSlots();
             // Locked again after OpenSlots opened it: the slot exists and is found by its id, so
             // only its lock decides the answer.
             t.second->Lock();
         },
         [](R& r) { r.UnlockedSlot = "_T002"; }, false},
        {"UnlockedSlotNamesNone", [](P& t) { t.OpenSlots(); }, [](R& r) { r.UnlockedSlot = "_T009"; }, false,
         "_T009 names no slot"},
        {"UnlockedSlotNamesTwo", [](P& t) { t.OpenSlots(true); }, [](R& r) { r.UnlockedSlot = "_T001"; },
         false, "_T001 names more than one slot"},
        {"GachaPurchasedIsAnEvent", none,
         [](R& r) {
             r.GachaPurchased = {"_D001", 1};
         },
         false},
        {"HarvestIsAnEvent", none,
         [](R& r) {
             r.Harvest = {"_S001", 1};
         },
         false},
        {"TakePhotoIsAnEvent", none,
         [](R& r) {
             r.TakePhoto = {{"_B001", 1}};
         },
         false},
        {"LevelTwoAndAHalfReached",
         [](P& t) {
             t.Record().Level = 2;
             // Fifty experience on level two reads as 2.5, just enough. The row below has 49 and
             // stays under it.
             t.Record().Experience = 50;
         },
         [](R& r) { r.Level = 2.5f; }, true},
        {"LevelTwoAndAHalfShort",
         [](P& t) {
             t.Record().Level = 2;
             t.Record().Experience = 49;
         },
         [](R& r) { r.Level = 2.5f; }, false},
        {"TutorialsFinishedDone",
         [](P& t) {
             // Holds more steps than the record asks for, and in another order; neither may
             // matter.
             t.Record().CompletedTutorialSteps = {"_U002", "_U001"};
         },
         [](R& r) {
             r.TutorialsFinished = {"_U001", ""};
         },
         true},
        {"TutorialsFinishedOpen", [](P& t) { t.Record().CompletedTutorialSteps = {"_U002"}; },
         [](R& r) { r.TutorialsFinished = {"_U001"}; }, false},
        {"BirdAtHappinessStepAwake", [](P& t) { t.AddGuest("_B001").Instance->HappinessStep = 1; },
         [](R& r) {
             r.BirdAtHappinessStep = {"_B001", 1};
         },
         true},
        {"BirdAtHappinessStepResting",
         [](P& t) { t.Resting(t.AddGuest("_B001", "_V001")).Instance->HappinessStep = 1; },
         [](R& r) {
             // The happiness step matches and the second id is the right one, so the cooldown
             // alone makes this fail.
             r.BirdAtHappinessStep = {"_V001", 1};
         },
         false},
        {"BirdAtHappinessStepOtherStep", guest,
         [](R& r) {
             r.BirdAtHappinessStep = {"_B001", 1};
         },
         false},
        {"BirdAtHappinessStepUnknownPrefix", guest,
         [](R& r) {
             // Zero again, so that a count or step of nothing cannot hide the refusal of the
             // unknown prefix.
             r.BirdAtHappinessStep = {"_Q001", 0};
         },
         false, "BirdAtHappinessStep id _Q001"},
        {"ReadyToHarvestPlantsAndGuests",
         [](P& t) {
             PlantEntity& plant = t.AddPlantFor("_B001"); // counted whatever the id's kind
             // Brings the plant to the harvest count at which it is tallied as ready. With the
             // awake guest that makes the two asked for; the resting guest is not needed to get
             // there.
             plant.Instance->NumHarvestsCompleted = PlantEntity::NUM_DECOR_HARVESTS;
             t.AddGuest("_B001");
             t.Resting(t.AddGuest("_B001"));
         },
         [](R& r) {
             r.ReadyToHarvest = {"_B001", 2};
         },
         true},
        {"ReadyToHarvestVIP", [](P& t) { t.AddGuest("_B001", "_V001"); },
         [](R& r) {
             r.ReadyToHarvest = {"_V001", 1};
         },
         true},
        {"ReadyToHarvestShort", [](P& t) { t.Resting(t.AddGuest("_B001")); },
         [](R& r) {
             // The only guest is on cooldown and adds nothing, so zero stands against one.
             r.ReadyToHarvest = {"_B001", 1};
         },
         false},
        {"BirdWantsAmenityWanted",
         [](P& t) {
             // Replaces the guest's wish list with a single entry, making "_F101" what it wants at
             // its present happiness step.
             t.AddGuest("_B001").Data.happinessItems = {{"_F101", 1}};
         },
         [](R& r) { r.BirdWantsAmenity = "_F101"; }, true},
        {"BirdWantsAmenityResting",
         [](P& t) {
             t.Resting(t.AddGuest("_B001")).Data.happinessItems = {{"_F101", 1}};
         },
         [](R& r) { r.BirdWantsAmenity = "_F101"; }, false},
        {"BirdWantsAmenityPastItsItems", [](P& t) { t.AddGuest("_B001").Instance->HappinessStep = 4; },
         [](R& r) { r.BirdWantsAmenity = "_F101"; }, false},
        {"BirdVisitedAmenityIsAnEvent", none, [](R& r) { r.BirdVisitedAmenity = "_F101"; }, false},
        {"NestChargesRemainingExactly", [](P& t) { t.AddFurniture("_F001"); },
         [](R& r) {
             // A newly added "_F001" has two charges. Asking for one fails in the next row
             // although more remain, so the match is exact.
             r.NestChargesRemaining = {"_F001", 2};
         },
         true},
        {"NestChargesRemainingOther", [](P& t) { t.AddFurniture("_F001"); },
         [](R& r) {
             r.NestChargesRemaining = {"_F001", 1};
         },
         false},
        {"NonAmenityBirdCanBeHurriedResting", [](P& t) { t.Resting(t.AddGuest("_B001")); },
         [](R& r) { r.NonAmenityBirdCanBeHurried = true; }, true},
        {"NonAmenityBirdCanBeHurriedAtAnAmenity",
         [](P& t) { t.Resting(t.AddGuest("_B001")).Instance->FurnitureVisitID = "amenity"; },
         [](R& r) { r.NonAmenityBirdCanBeHurried = true; }, false},
        {"BirdHurriedIsAnEvent", none, [](R& r) { r.BirdHurried = true; }, false},
        {"ClosedGuestBookIsAnEvent", none, [](R& r) { r.ClosedGuestBook = true; }, false},
        {"NestCleanedIsAnEvent", none, [](R& r) { r.NestCleaned = "_F001"; }, false},
        {"ARCapableBeforeTheCheck", none, [](R& r) { r.ARCapable = true; }, false},
        {"ARCapableAfterTheCheck", [](P& t) { t.FinishARCheck(true); }, [](R& r) { r.ARCapable = true; },
         true},
        {"ARCapableUnsupported", [](P& t) { t.FinishARCheck(false); }, [](R& r) { r.ARCapable = true; },
         false},
        {"ARModeIsAnEvent", none, [](R& r) { r.ARMode = true; }, false},
        {"ClosedPhotoTakenMenuIsAnEvent", none, [](R& r) { r.ClosedPhotoTakenMenu = true; }, false},
        {"OpenedSpeciesInfoPanelIsAnEvent", none, [](R& r) { r.OpenedSpeciesInfoPanel = "_B001"; }, false},
        {"NestAvailableEmpty", [](P& t) { t.AddFurniture("_F001"); }, [](R& r) { r.NestAvailable = true; },
         true},
        {"NestAvailableOnlyAnAmenity", [](P& t) { t.AddFurniture("_F101"); },
         [](R& r) { r.NestAvailable = true; }, false},
        {"OpenedFAQMenuIsAnEvent", none, [](R& r) { r.OpenedFAQMenu = true; }, false},
        {"OpenedTaskMenuIsAnEvent", none, [](R& r) { r.OpenedTaskMenu = true; }, false},
        {"MinigameAvailableNoneReady", none, [](R& r) { r.MinigameAvailable = true; }, false},
        {"FAQClosedIsAnEvent", none, [](R& r) { r.FAQClosed = true; }, false},
        {"AnEventFieldFailsAMetPolledOne", guest,
         [](R& r) {
             r.Roosting = {"_B001", 1};
             // Roosting alone is met by this guest, as an earlier row shows. Adding one event
             // field turns the whole answer to no: all set fields must hold together, and polling
             // cannot meet this one.
             r.BirdHurried = true;
         },
         false},
    };
}

TEST_P(TutorialRequirementsTest, AnswersForItsField) {
    const RequirementCase& c = GetParam();
    c.arrange(*this);
    WorldStateRequirement requirement;
    c.requirement(requirement);
    EXPECT_EQ(tutorial.MeetsRequirements(requirement), c.met);
    // The second call must agree with the first. It also gives a repeated warning its chance to
    // appear, which the count of one below would catch.
    EXPECT_EQ(tutorial.MeetsRequirements(requirement), c.met);
    if (c.warning)
        EXPECT_EQ(LogCount(Engine::LogLevel::Warning, c.warning), 1);
    else
        EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

// GoogleTest calls Cases() while registering tests, and the last argument turns each row's name
// into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Fields, TutorialRequirementsTest,
                         ::testing::ValuesIn(TutorialRequirementsTest::Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TutorialRequirementsTest, TheItemTestFlashesACurrencyOnlyWhenItFails) {
    WorldStateRequirement requirement;
    requirement.Item = {"_BC", 5};
    // Keeps the second call failing after the item is held, which shows that a failure of another
    // field raises no flash.
    requirement.Roosting = {"_B001", 1};
    EXPECT_FALSE(tutorial.MeetsRequirements(requirement));
    EXPECT_EQ(Flashes().size(), 1u);
    // Five now meet the five asked, so the flash count has to stay at the one left by the first
    // call.
    player.AddItem("_BC", 5);
    EXPECT_FALSE(tutorial.MeetsRequirements(requirement)) << "no guest";
    EXPECT_EQ(Flashes().size(), 1u);
}

} // namespace
