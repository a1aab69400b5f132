// The check-in popup and the nest-cleaning popup in the running game from the demo world, through the
// main scene, the templates and the popup queue, with the clock driven by hand: the guest's look, stay
// and preferences as the player can meet them, one check-in per tap however often the popup is asked
// for, and the three ways of paying for a clean nest.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/data/WorldObjectInstances.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "shared/extensions/TimeSpanExtension.h"
#include "ui/framework/PopUpManager.h"
#include "ui/menus/CraftingElement.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

// Opens the two panels directly on a game that is already running and compares what they show, and
// what the player then holds, with tables of cases. The check-in popup goes through the popup
// queue, so tests that tap it must run frames until it is up, while the cleaning popup is up as
// soon as Show returns. Species edits go into the live master data and item counts into the live
// player, so each case sets the state it depends on before it calls Show.
constexpr float kFrame = 1.0f / 60.0f;

// Compares the three channels as floats, within 0.001 to absorb rounding from the conversion.
// Alpha is not compared, so a difference in transparency alone goes unnoticed.
bool SameColour(const Engine::Colour& a, const Colour32& b) {
    const Engine::Colour c = b.ToColour();
    return std::abs(a.r - c.r) < 1e-3f && std::abs(a.g - c.g) < 1e-3f && std::abs(a.b - c.b) < 1e-3f;
}

class CheckInAndCleaningPopups : public AppTests::GameFixture {
protected:
    // The base set-up has to come first, as the world is started through it. A failed ASSERT here
    // makes gtest skip the test body, so no test runs against a world that did not load.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
        RunSeconds(0.5f);
    }
    // Steps in whole frames, so the time run can exceed the request by a fraction of a frame.
    static void RunSeconds(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += kFrame)
            Engine::FrameLoop::RunFrame(kFrame);
    }
    BirdPlacementPanel& Placement() { return Main<BirdPlacementPanel>(); }
    CleaningConfirmationPanel& Cleaning() { return Main<CleaningConfirmationPanel>(); }
    PlayerManager& Player() { return Main<PlayerManager>(); }
    // Returns a reference into the live master data, so a test that writes to it changes what the
    // game reads.
    BirdData& Species(const std::string& id) {
        for (BirdData& bird : Main<DataManager>().MasterData.birdData)
            if (bird.id == id) return bird;
        // An unknown id fails the test but still returns the first species, because the function
        // must return a valid reference. This needs at least one species in the data.
        ADD_FAILURE() << id;
        return Main<DataManager>().MasterData.birdData.front();
    }
    // The slot lookup is dereferenced without a check, so the id must name a slot of the loaded
    // world.
    FurnitureEntity* NestIn(const std::string& slot) {
        return Main<TreeSlotManager>().GetTreeSlotEntityByID(slot)->GetFurniture();
    }
    // Builds a booking outside the game's own reservations. Its ids come from the species and VIP,
    // so "_B004" with "_V001" gives "booking-_B004_V001"; two bookings with the same pair would
    // share their ids.
    static std::shared_ptr<ReservationInstance> Booking(const std::string& dataID,
                                                        const std::string& vipID = "") {
        auto reservation = std::make_shared<ReservationInstance>();
        reservation->InstanceID = "booking-" + dataID + vipID;
        reservation->birdInstance.InstanceID = "guest-" + dataID + vipID;
        reservation->birdInstance.DataID = dataID;
        reservation->birdInstance.VIPID = vipID;
        return reservation;
    }
    // Sets an exact count whatever the world gave the player: everything held is removed first,
    // then the wanted number added. Zero skips the adding and leaves none.
    void SetHeld(const std::string& id, int quantity) {
        Player().RemoveItem(id, Player().GetItemQuant(id));
        if (quantity > 0) Player().AddItem(id, quantity);
    }
    // The shown cells: the met flag of each, read from its colour and its tick.
    std::vector<bool> Cells() {
        std::vector<bool> met;
        for (const auto& cell : Placement().PreferenceCells()) {
            // Hidden cells are skipped, so the length of the result is the number of preferences
            // on show and a missing preference shows up as a shorter vector.
            if (!cell.object->IsActiveSelf()) continue;
            const bool beige =
                SameColour(cell.background->GetColour(), BirdPlacementPanel::Color_NeutralBeige);
            // A cell must be beige with a tick or red without one. Any other mix fails here and is
            // still recorded, so the caller's comparison goes on with the full list.
            EXPECT_EQ(beige, cell.tick->IsActiveSelf()) << "tick and colour agree";
            EXPECT_TRUE(beige || SameColour(cell.background->GetColour(), BirdPlacementPanel::Color_FailRed));
            met.push_back(beige);
        }
        return met;
    }
};

// The check-in popup.

TEST_F(CheckInAndCleaningPopups, ThePreferencesListTheNestThenIngredientsThenAmenitiesAsTheyAreMet) {
    ASSERT_GE(Placement().PreferenceCells().size(), 6u);
    struct Case {
        const char* name;
        const char* species;
        const char* nestSlot; // "" for none
        int ingredientsHeld;
        std::vector<bool> met;
    };
    // "_B002" prefers "_F001" and wants "_C002" and "_F007" (which stands in the tree); "_B003" prefers
    // "_F002".
    for (const Case& c : {Case{"a larger nest counts", "_B002", "_T008", 0, {true, false, true}},
                          Case{"a smaller nest does not", "_B003", "_T007", 0, {false, false, true}},
                          Case{"an ingredient held", "_B002", "_T008", 1, {true, true, true}},
                          Case{"no nest", "_B002", "", 0, {false, true}}}) {
        SCOPED_TRACE(c.name);
        // The count is set afresh for each case, so the ingredient held in the third case does not
        // carry over into the fourth. One is enough to turn the second cell to met.
        SetHeld(Species(c.species).happinessItems[2].id, c.ingredientsHeld);
        // An empty slot name passes a null nest, and the nest cell is then left out rather than
        // shown as unmet: the last case expects two cells, the ingredient and the amenity. In the
        // first case "_B002" prefers "_F001" and "_T008" holds "_F002", so the nest cell is met.
        Placement().Show(
            Booking(c.species), [] {}, *c.nestSlot ? NestIn(c.nestSlot) : nullptr);
        EXPECT_EQ(Cells(), c.met);
        EXPECT_EQ(Placement().Bird().id, c.species);
    }
}

TEST_F(CheckInAndCleaningPopups, AVIPShowsItsOwnNameInBlueWithTheBadgeAndTheSpeciesStay) {
    // Fixes the cooldown so that the expected stay does not depend on the demo data. The popup is
    // expected to show 4500 seconds, five times this value, for the VIP and the ordinary guest
    // alike.
    Species("_B004").cooldown = 900;
    LocalisationManager& words = Main<LocalisationManager>();
    using Tarnwick::Extensions::TimeSpanExtension;
    const std::array<std::string, 6> units{
        words.GetStringByID("HOUR_MED"),   words.GetStringByID("HOURS_MED"),
        words.GetStringByID("MINUTE_MED"), words.GetStringByID("MINUTES_MED"),
        words.GetStringByID("SECOND_MED"), words.GetStringByID("SECONDS_MED")};
    const std::string stay =
        TimeSpanExtension::ToHoursHrsMinsSecsTranslated(std::chrono::seconds(4500), units);
    // Checks the expected text itself before the popup is compared with it: 4500 seconds are 1
    // hour and 15 minutes, so the singular hour word and the plural minutes word must both occur.
    EXPECT_NE(stay.find(units[0]), std::string::npos) << stay;
    EXPECT_NE(stay.find(units[3]), std::string::npos) << stay;
    struct Case {
        const char* vip;
        const char* title;
        Colour32 frame;
    };
    // Both cases use the same species and nest, so the VIP id alone accounts for the change of
    // title, frame colour and badge.
    for (const Case& c : {Case{"_V001", "_V001_NAME", BirdPlacementPanel::Color_BorderColorBlue},
                          Case{"", "_B004_NAME", BirdPlacementPanel::Color_BorderColorGreen}}) {
        SCOPED_TRACE(c.title);
        Placement().Show(
            Booking("_B004", c.vip), [] {}, NestIn("_T007"));
        EXPECT_EQ(Placement().Title()->GetText(), words.GetStringByID(c.title));
        EXPECT_EQ(Placement().DurationText()->GetText(), stay);
        EXPECT_TRUE(SameColour(Placement().Border()->GetColour(), c.frame));
        EXPECT_TRUE(SameColour(Placement().Portrait()->GetColour(), c.frame));
        EXPECT_EQ(Placement().VIPBadge()->IsActiveSelf(), *c.vip != '\0');
    }
}

TEST_F(CheckInAndCleaningPopups, TwoShowsBeforeThePopupQueueOnceAndATapChecksInOnceWithTheLatest) {
    int first = 0, second = 0;
    // Taken before the first Show, so popups the world has already queued are not counted against
    // this one.
    const std::size_t queued = Main<PopUpManager>().QueuedCount();
    Placement().Show(
        Booking("_B002"), [&] { ++first; }, NestIn("_T007"));
    const auto latest = Booking("_B003");
    Placement().Show(
        latest, [&] { ++second; }, NestIn("_T007"));
    // An upper bound is enough here: the second Show must not add a second entry.
    EXPECT_LE(Main<PopUpManager>().QueuedCount(), queued + 1);
    // Compares the pointers, so the popup must hold the very booking of the second call and not
    // one that merely looks like it.
    EXPECT_EQ(Placement().Reservation(), latest);
    ASSERT_TRUE(RunUntil([&] { return Placement().Showing(); }));
    // Gives the popup time to settle before its button is tapped at its place on the screen.
    RunSeconds(1.5f);
    Engine::SceneObject& checkIn = Placement().CheckInButton()->GetSceneObject();
    TapControl(checkIn);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Placement().Showing());
    // Raises the event directly, since a hidden button cannot be reached by a tap. A callback
    // still bound would take the count to 2.
    Placement().CheckInButton()->OnClick.Raise();
    EXPECT_EQ(second, 1) << "no bindings left after the tap";
    // Leaves time for a second queue entry, if there were one, to bring the popup up again.
    RunSeconds(1.5f);
    EXPECT_FALSE(Placement().Showing()) << "queued once";
}

TEST_F(CheckInAndCleaningPopups, ANestPreferenceWithoutANumberIsLeftOutWithAWarning) {
    // "_F" has the prefix of a nest id but no digits after it, so there is no number to compare
    // with the nest in the slot.
    for (const char* preference : {"", "_F"}) {
        SCOPED_TRACE(preference);
        Species("_B002").furniturePreference = preference;
        // With none held the ingredient cell is unmet, which makes the expected pair false, true
        // and tells it apart from the amenity that stands in the tree.
        SetHeld("_C002", 0);
        // Counted anew on each pass, so exactly one warning must come from each Show, whatever was
        // logged earlier.
        const auto warnings = log.Messages(Engine::LogLevel::Warning).size();
        Placement().Show(
            Booking("_B002"), [] {}, NestIn("_T007"));
        EXPECT_EQ(Cells(), (std::vector<bool>{false, true})) << "the ingredient and the amenity";
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), warnings + 1);
    }
}

// The cleaning popup. The spent nest "_F002" of "_T008" is cleaned with one "_C010" and three "_C008".

struct CleaningCase {
    const char* name;
    // Held before paying. The recipe needs one and three of them.
    int c010, c008;
    bool affordable;
    // Which of the two buttons pays in this case.
    enum { Clean, GetItems } pay;
    int c010After, c008After;
    // Whether the supplement is taken from "_BC", in place of the items that are missing.
    bool bcSpent;
};

TEST_F(CheckInAndCleaningPopups, ANestIsCleanedWithItsRecipeOrWithWhatIsHeldAndTheSupplement) {
    FurnitureEntity& nest = *NestIn("_T008");
    for (const CleaningCase& c :
         {CleaningCase{"the whole recipe", 1, 3, true, CleaningCase::Clean, 0, 0, false},
          CleaningCase{"one of two held", 0, 3, false, CleaningCase::GetItems, 0, 0, true},
          CleaningCase{"more than needed held", 0, 10, false, CleaningCase::GetItems, 0, 7, true}}) {
        SCOPED_TRACE(c.name);
        // The previous case has restored the charges, so the nest is worn out again before each
        // Show.
        nest.Instance->chargesUsed = nest.Data.nestCharges;
        SetHeld("_C010", c.c010);
        SetHeld("_C008", c.c008);
        SetHeld("_BC", 500);
        // Read before paying, while the counts set above still stand; afterwards it serves for
        // both the button's text and the balance.
        const int supplement = Main<CraftingManager>().GetCraftSupplementCost(nest.Data.craftedWith).quant;
        Cleaning().Show(nest);
        ASSERT_TRUE(Cleaning().Showing());
        EXPECT_EQ(Cleaning().CleanButton()->GetInteractable(), c.affordable);
        EXPECT_EQ(Cleaning().GetItemsButton()->GetSceneObject().IsActiveSelf(), !c.affordable);
        const auto& cells = Cleaning().CostCells();
        // The panel has four cost cells and the recipe two ingredients, so the first two are shown
        // and the others hidden.
        ASSERT_EQ(cells.size(), 4u);
        EXPECT_TRUE(cells[0]->GetSceneObject().IsActiveSelf() && cells[1]->GetSceneObject().IsActiveSelf());
        EXPECT_FALSE(cells[2]->GetSceneObject().IsActiveSelf() || cells[3]->GetSceneObject().IsActiveSelf());
        // The held count is not capped at what is needed: ten held reads "10/3".
        EXPECT_EQ(cells[1]->QuantityText()->GetText(), std::to_string(c.c008) + "/3");
        if (!c.affordable) {
            EXPECT_EQ(Cleaning().GetItemsText()->GetText(),
                      "<sprite index=3> " + std::to_string(supplement) + "\n " +
                          Main<LocalisationManager>().GetStringByID("GETITEMS"));
        }
        if (c.pay == CleaningCase::Clean)
            Cleaning().CleanButtonTapped();
        else
            Cleaning().GetItemsButtonTapped();
        EXPECT_FALSE(Cleaning().Showing());
        EXPECT_EQ(nest.Instance->chargesUsed, 0) << "every charge back";
        EXPECT_EQ(Player().GetItemQuant("_C010"), c.c010After);
        // Only the recipe's share of the held items goes. With ten held and three needed, seven
        // remain, and the supplement covers just the missing "_C010".
        EXPECT_EQ(Player().GetItemQuant("_C008"), c.c008After);
        EXPECT_EQ(Player().GetItemQuant("_BC"), c.bcSpent ? 500 - supplement : 500);
        // Lets the closed popup finish before the next case shows it again.
        RunSeconds(1.5f);
    }
}

TEST_F(CheckInAndCleaningPopups, WithoutTheMeansNoCleaningTakesAnythingOrRestoresCharges) {
    // Nothing here wears the nest out: the later check that it has no charges relies on it being
    // spent in the saved world.
    FurnitureEntity& nest = *NestIn("_T008");
    SetHeld("_C010", 0);
    SetHeld("_C008", 1);
    SetHeld("_BC", 0);
    Cleaning().Show(nest);
    // The handlers are called directly, whatever state the buttons are in, so each must itself
    // refuse to act when the means are missing.
    Cleaning().CleanButtonTapped();
    Cleaning().GetItemsButtonTapped();
    Cleaning().FreeCleanButtonTapped(); // no video on this desktop: nothing happens
    EXPECT_TRUE(Cleaning().Showing());
    EXPECT_FALSE(nest.HasCharges());
    EXPECT_EQ(Player().GetItemQuant("_C008"), 1);
    EXPECT_THROW(Cleaning().ConfigurePopUpData(), std::logic_error) << "never queued";
}

} // namespace
