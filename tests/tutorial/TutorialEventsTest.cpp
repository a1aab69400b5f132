// The game events the tutorial hears, each raised at its source with two steps active: one whose
// objective the event meets and one whose objective it does not. The events that meet no objective
// of their own run a pass all the same, which finds a polled objective that turned true quietly.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tutorial/TutorialFixture.h"

namespace {

using namespace Quillmere;
using Strings = std::vector<std::string>;

// Declared ahead because the two types need each other: EventCase::raise takes the fixture by
// reference, and the fixture takes EventCase as its parameter type.
class TutorialEventsTest;

struct EventCase {
    const char* name;
    std::function<void(WorldStateRequirement&)> match; // none: the event only runs a pass
    std::function<void(WorldStateRequirement&)> other;
    // Gets the fixture as an argument because the table is built before a fixture object exists,
    // so there is nothing for the lambdas to capture.
    std::function<void(TutorialEventsTest&)> raise;
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings the GoogleTest base class, so only the parameter interface is added.
// The TEST_F cases below share this class without a parameter, so GetParam belongs in the TEST_P
// body alone.
class TutorialEventsTest : public TutorialTests::TutorialFixture,
                           public ::testing::WithParamInterface<EventCase> {
public:
    // A static member, so its lambdas may use the fixture's protected members through the
    // reference they get; public, so that the suite's instantiation outside the class can call it.
    static std::vector<EventCase> Cases();

protected:
    // Builds a plant with just an Instance and its seed id and does not add it to the plant
    // manager; the rows hand it straight to the event. AddPlantFor in the fixture is the variant
    // that registers.
    static PlantEntity& Plant(const std::string& seed) {
        auto* plant = Engine::SceneObject::Create("PlantEntity")->AddComponent<PlantEntity>();
        plant->Instance = std::make_shared<PlantInstance>();
        plant->Instance->DataID = seed;
        return *plant;
    }
    BirdEntity& Guest(const std::string& species) { return AddGuest(species); }
};

// Rows come in two kinds. With an empty match the event must still run a pass; with a filled one
// the event itself must complete the step, and other often names the same field with a different
// id.
std::vector<EventCase> TutorialEventsTest::Cases() {
    using P = TutorialEventsTest;
    using R = WorldStateRequirement;
    // Closing the guest book is what meets this objective, so it suits the rows that raise
    // something else; the GuestBookClosing row takes BirdHurried instead.
    const auto never = [](R& r) { r.ClosedGuestBook = true; };
    return {
        {"ItemQuantityChanged", {}, never, [](P& t) { t.player.OnItemQuantityChanged.Raise(); }},
        {"SoftCurrencyChanged", {}, never, [](P& t) { t.player.OnCurrencyQuantityChanged.Raise(); }},
        {"XPModified", {}, never, [](P& t) { t.player.OnXPModified.Raise(5); }},
        {"AdvertisementPurchased", [](R& r) { r.Advertising = "_A001"; },
         [](R& r) { r.Advertising = "_A002"; },
         [](P& t) { t.ads.OnAdvertisementPurchased.Raise("_A001", {}); }},
        {"PlantCreated", {}, never, [](P& t) { t.plants.OnPlantCreated.Raise(Plant("_S001")); }},
        {"PlantHarvest",
         [](R& r) {
             r.Harvest = {"_S001", 1};
         },
         [](R& r) {
             // Same count, different seed, so this step stays open only if the id is compared.
             r.Harvest = {"_S002", 1};
         },
         [](P& t) { t.plants.OnPlantHarvest.Raise(Plant("_S001"), {}); }},
        {"PlantRemoving", {}, never, [](P& t) { t.plants.OnPlantRemoving.Raise(Plant("_S001")); }},
        {"PlantEndCooldown", {}, never, [](P& t) { t.plants.OnPlantEndCooldown.Raise(Plant("_S001")); }},
        {"BirdArrived", {}, never, [](P& t) { t.birds.OnBirdArrived.Raise(t.Guest("_B001")); }},
        {"BirdLeaving", {}, never, [](P& t) { t.birds.OnBirdLeaving.Raise(t.Guest("_B001")); }},
        {"BirdHarvest",
         [](R& r) {
             r.Harvest = {"_B001", 1};
         },
         [](R& r) {
             r.Harvest = {"_B002", 1};
         },
         [](P& t) { t.birds.OnBirdHarvest.Raise(t.Guest("_B001"), {}); }},
        {"BirdEndCooldown", {}, never, [](P& t) { t.birds.OnBirdEndCooldown.Raise(t.Guest("_B001")); }},
        {"BirdBeginCooldownAtAnAmenity", [](R& r) { r.BirdVisitedAmenity = "_F101"; },
         [](R& r) { r.BirdVisitedAmenity = "_F001"; },
         [](P& t) {
             // The nest stands in the world too, so a step naming "_F001" stays open because the
             // bird did not visit it, not because the piece is absent.
             t.AddFurniture("_F001");
             const FurnitureEntity& amenity = t.AddFurniture("_F101");
             BirdEntity& bird = t.Guest("_B001");
             // The bird holds the id of the placed piece, while the objective names the data id
             // "_F101"; the registered piece is what ties the two together.
             bird.Instance->FurnitureVisitID = amenity.InstanceID();
             t.birds.OnBirdBeginCooldown.Raise(bird);
         }},
        {"BirdHurried", [](R& r) { r.BirdHurried = true; }, never,
         [](P& t) { t.birds.OnBirdHurried.Raise(t.Guest("_B001")); }},
        {"ReservationCreated",
         {},
         never,
         [](P& t) {
             ReservationInstance reservation;
             t.reservations.OnReservationCreated.Raise(reservation);
         }},
        {"FurnitureAddedToWorld",
         {},
         never,
         [](P& t) { t.furniture.OnFurnitureCreated.Raise(t.AddFurniture("_F101")); }},
        {"PaidToUnlockSlot",
         {},
         never,
         [](P& t) { t.slots.OnPaidToUnlockSlot.Raise(t.MakeSlot(TreeSlotType::Plant, "01")); }},
        {"DeliveryArrived",
         [](R& r) {
             r.GachaPurchased = {"_D001", 1};
         },
         [](R& r) {
             r.GachaPurchased = {"_D002", 1};
         },
         [](P& t) {
             DeliveryInstance delivery;
             delivery.DataID = "_D001";
             t.deliveries.OnDeliveryArrived.Raise(delivery);
         }},
        {"BirdPhotoTaken",
         [](R& r) {
             r.TakePhoto = {{"_B001", 1}};
         },
         [](R& r) {
             r.TakePhoto = {{"_B002", 1}};
         },
         [](P& t) { t.photoCamera->OnPhotoTaken().Raise({&t.Guest("_B001")}); }},
        {"PhotoTakenMenuClosed", [](R& r) { r.ClosedPhotoTakenMenu = true; }, never,
         [](P& t) { t.photoCamera->OnPhotoTakenMenuClosed().Raise(); }},
        {"GuestBookClosing", [](R& r) { r.ClosedGuestBook = true; }, [](R& r) { r.BirdHurried = true; },
         [](P& t) { t.guestbook->OnClosing().Raise(*t.guestbook); }},
        {"NestRegainedCharges", [](R& r) { r.NestCleaned = "_F001"; }, [](R& r) { r.NestCleaned = "_F101"; },
         [](P& t) { t.furniture.OnNestRegainedCharges.Raise(t.AddFurniture("_F001")); }},
        {"BirdInformationPanelShown", [](R& r) { r.OpenedSpeciesInfoPanel = "_B001"; },
         [](R& r) { r.OpenedSpeciesInfoPanel = "_B002"; },
         [](P& t) { t.birdCard->OnShown().Raise(*t.data.GetBirdDataByID("_B001")); }},
        {"FAQBookPanelShown", [](R& r) { r.OpenedFAQMenu = true; }, [](R& r) { r.FAQClosed = true; },
         [](P& t) { t.faqBook->OnShown().Raise(); }},
        {"TaskMenuOpened", [](R& r) { r.OpenedTaskMenu = true; }, [](R& r) { r.OpenedFAQMenu = true; },
         [](P& t) { t.taskMenu->OnOpened().Raise(*t.taskMenu); }},
        {"FAQExpandedPanelHidden", [](R& r) { r.FAQClosed = true; }, [](R& r) { r.OpenedFAQMenu = true; },
         [](P& t) { t.faqExpanded->OnHidden().Raise(); }},
        {"MinigameReady", [](R& r) { r.MinigameAvailable = true; }, [](R& r) { r.ARMode = true; },
         [](P& t) { t.events.OnCleaningMinigameReady.Raise(); }},
        {"ARModeButtonTapped", [](R& r) { r.ARMode = true; }, [](R& r) { r.MinigameAvailable = true; },
         [](P& t) { t.arModeButton->OnTapped().Raise(*t.arModeButton); }},
        {"ARInitialized", {}, never, [](P& t) { t.ar.OnARInitialized().Raise(); }},
    };
}

TEST_P(TutorialEventsTest, CompletesTheMatchingStepOnly) {
    const EventCase& c = GetParam();
    // A step with no objective of the event's waits for a quiet change that only a pass notices.
    const auto match = c.match ? c.match : [](WorldStateRequirement& r) { r.TutorialsFinished = {"_U900"}; };
    // Both steps lack prerequisites, so the start activates them together. The raise must then
    // finish "_U001" and leave "_U002" alone, whichever kind of row it is.
    SetSteps({Step("_U001", {}, match), Step("_U002", {}, c.other)});
    StartTutorial();
    ASSERT_EQ(ActiveIDs(), (Strings{"_U001", "_U002"}));
    // Written straight into the record after the start, so no event tells the manager of it. The
    // raise on the next line is what has to bring it to light.
    if (!c.match) Record().CompletedTutorialSteps.push_back("_U900");
    c.raise(*this);
    EXPECT_EQ(ActiveIDs(), Strings{"_U002"});
    // Compares the whole log, so a repeated completion, a payment or an "all complete" line would
    // fail the row as well.
    EXPECT_EQ(heard, (Strings{"activated _U001", "activated _U002", "completed _U001"}));
}

// The row name becomes the end of the test's name, as in
// CompletesTheMatchingStepOnly/PlantCreated, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Sources, TutorialEventsTest, ::testing::ValuesIn(TutorialEventsTest::Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TutorialEventsTest, AnEventForAStepNotActiveChangesNothing) {
    // "_U002" waits for "_U001", whose objective is not met here, so the first hurry finds only
    // "_U001" active.
    SetSteps({Step("_U001", {}, Never), Step("_U002", {"_U001"}, [](auto& r) { r.BirdHurried = true; })});
    StartTutorial();
    birds.OnBirdHurried.Raise(Guest("_B001"));
    ASSERT_TRUE(tutorial.ForceCompleteTutorial("_U001"));
    EXPECT_EQ(ActiveIDs(), Strings{"_U002"}) << "the hurry came before the step was active";
    birds.OnBirdHurried.Raise(Guest("_B001"));
    EXPECT_TRUE(ActiveIDs().empty());
}

TEST_F(TutorialEventsTest, TheCameraButtonHandlerRunsAPassThatNothingRaises) {
    SetSteps({Step("_U001", {}, [](auto& r) { r.TutorialsFinished = {"_U900"}; })});
    StartTutorial();
    Record().CompletedTutorialSteps.push_back("_U900");
    tutorial.HandleOnCameraButtonTapped();
    EXPECT_EQ(Completed(), (Strings{"_U900", "_U001"}));
}

TEST_F(TutorialEventsTest, AnARStepWaitsForTheAvailabilityCheck) {
    SetSteps({Step("_U001", {}, Never), Step("_U002", {}, Never)});
    // Set after SetSteps, which replaces the whole list, and followed by a second SetMasterData to
    // hand the change on. Index 1 is "_U002"; "_U001" has no such condition and shows that the
    // start itself worked.
    master.tutorialData[1].Prerequisites.ARCapable = true;
    data.SetMasterData(master);
    StartTutorial();
    EXPECT_EQ(ActiveIDs(), Strings{"_U001"}) << "the check has not answered";
    FinishARCheck(true);
    EXPECT_EQ(ActiveIDs(), (Strings{"_U001", "_U002"})) << "its answer runs a pass";
}

TEST_F(TutorialEventsTest, AnUnsupportedDeviceNeverActivatesTheARStep) {
    SetSteps({Step("_U001", {}, Never)});
    master.tutorialData[0].Prerequisites.ARCapable = true;
    data.SetMasterData(master);
    StartTutorial();
    FinishARCheck(false);
    EXPECT_TRUE(ActiveIDs().empty());
}

TEST_F(TutorialEventsTest, APhotoStepListingAnUnknownKindIsNotMet) {
    // Two kinds are asked for, and the photos show just "_B001". The unknown id is not skipped
    // when the list is judged, so the step stays open.
    SetSteps({Step("_U001", {}, [](auto& r) { r.TakePhoto = {{"_B001", 1}, {"_Q001", 1}}; })});
    StartTutorial();
    photoCamera->OnPhotoTaken().Raise({&Guest("_B001")});
    photoCamera->OnPhotoTaken().Raise({&Guest("_B001")});
    EXPECT_EQ(ActiveIDs(), Strings{"_U001"});
    // Two photos, one warning: the unknown id is reported once and not again at the second photo.
    EXPECT_EQ(LogCount(Engine::LogLevel::Warning, "TakePhoto id _Q001"), 1);
}

} // namespace
