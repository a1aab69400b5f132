// The stages the tutorial's instructions read from the radial menus of the running game: dials with
// the buttons a row looks for opened on the demo world's reception, with and without a guest as the
// menus' target.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/data/DataManager.h"
#include "core/data/TutorialData.h"
#include "core/data/WorldObjectInstances.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/TutorialInstructionManager.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/GameTreeManager.h"

namespace {

using namespace Quillmere;

// Builds tutorial steps by hand, each with a single objective, and compares the index the
// instruction manager returns with the one expected for what is open at that moment. SetUp loads
// the demo world and keeps its first guest, which some cases set as the menus' target. One test
// walks a table of dials, opening, reading and clearing each in turn; the other reads the index
// while the placement panel shows a reservation. The radial menu manager is shared by all rows, so
// a dial or target left behind would carry over into the next reading.
class TutorialInstructionsInTheGame : public AppTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
        // A fatal failure here ends SetUp and keeps the test body from running, so front() is not
        // reached on an empty list and the tests can use the guest without a null check.
        ASSERT_FALSE(Main<BirdEntityManager>().GetBirds().empty());
        guest = Main<BirdEntityManager>().GetBirds().front();
    }

    RadialMenuManager& Menus() { return Main<RadialMenuManager>(); }
    // A dial on the reception whose buttons carry these names.
    void OpenDial(const std::vector<std::string>& names) {
        std::vector<RadialMenuButtonData> records;
        // The buttons differ only in their name, and their callbacks are empty: a row depends on
        // which names are present, not on a press.
        for (const std::string& name : names)
            records.emplace_back(
                "_I_radial_info", name, [] {}, std::nullopt, std::nullopt, "", false, false, 0, nullptr);
        Menus().GetNewInfiniteRadialMenu("Dial", std::move(records),
                                         Main<GameTreeManager>().Reception()->GetSceneObject());
        // Five frames of 1/60 s, about 0.08 s, pass before the caller reads the dial.
        RunFrames(5, 1.0f / 60.0f);
    }
    // The result is dereferenced unchecked, so the id must have a name in the loaded data.
    std::string NameOf(const std::string& id) { return *Main<DataManager>().GetNameOfItem(id); }

    BirdEntity* guest = nullptr;
};

TEST_F(TutorialInstructionsInTheGame, TheRowsReadTheMenuOnTopAndItsTarget) {
    using R = WorldStateRequirement;
    struct Row {
        const char* name;
        // Writes the row's one objective into a fresh step.
        std::function<void(R&)> objective;
        std::vector<std::string> buttons; // none: no dial
        bool targetGuest;
        int index;
    };
    // Taken from the loaded guest, so the matching rows hold whichever species comes first;
    // "_B999" plays the species that differs.
    const std::string species = guest->DataID();
    const std::vector<Row> rows = {
        {"RoostingNothingOpen",
         [](R& r) {
             r.Roosting = {"_B001", 1};
         },
         {},
         false,
         0},
        {"RoostingBirdsButton",
         [](R& r) {
             r.Roosting = {"_B001", 1};
         },
         {"BIRDS"},
         false,
         1},
        {"RoostingTheGuestsButton",
         [](R& r) {
             // The same objective gives 0 with no dial, 1 with "BIRDS" alone and 2 here, where the
             // species' own name is also on the dial: the further stage wins.
             r.Roosting = {"_B001", 1};
         },
         {"BIRDS", NameOf("_B001")},
         false,
         2},
        {"DecorationItsSeed",
         [](R& r) {
             r.Decoration = {"_S001", 1};
         },
         {NameOf("_S001")},
         false,
         1},
        {"DecorationAnotherSeed",
         [](R& r) {
             r.Decoration = {"_S001", 1};
         },
         {"BIRDS"},
         false,
         0},
        {"FurnitureItsPiece",
         [](R& r) {
             r.Furniture = {"_F001", 1};
         },
         {NameOf("_F001")},
         false,
         1},
        {"UnlockButton", [](R& r) { r.UnlockedSlot = "_T002"; }, {"UNLOCKBUT"}, false, 1},
        {"HelpButton", [](R& r) { r.OpenedFAQMenu = true; }, {"HELPNAME"}, false, 1},
        {"CleanButton", [](R& r) { r.NestCleaned = "_F001"; }, {"CLEANNEST"}, false, 1},
        {"GuestbookAnyDial", [](R& r) { r.ClosedGuestBook = true; }, {"B0"}, false, 1},
        {"HurryWithoutTarget", [](R& r) { r.BirdHurried = true; }, {"HURRY"}, false, 0},
        {"HurryOnAGuest", [](R& r) { r.BirdHurried = true; }, {"HURRY"}, true, 1},
        {"HarvestTheTargetedGuest",
         [&](R& r) {
             r.Harvest = {species, 1};
         },
         {"B0"},
         true,
         1},
        {"HarvestAnotherGuest",
         [](R& r) {
             r.Harvest = {"_B999", 1};
         },
         {"B0"},
         true,
         0},
        {"PhotoOfTheTargetedGuest",
         [&](R& r) {
             r.TakePhoto = {{species, 1}};
         },
         {"CAMERA"},
         true,
         1},
        {"PhotoWithoutTheCamera",
         [&](R& r) {
             // The target matches but "CAMERA" is absent, giving 0; the next row has the button
             // but another species, also 0. Index 1 needs both.
             r.TakePhoto = {{species, 1}};
         },
         {"B0"},
         true,
         0},
        {"PhotoOfAnotherGuest",
         [](R& r) {
             r.TakePhoto = {{"_B999", 1}};
         },
         {"CAMERA"},
         true,
         0},
    };
    TutorialInstructionManager& instructions = Main<TutorialInstructionManager>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.buttons.empty()) OpenDial(row.buttons);
        if (row.targetGuest) Menus().SetTargetBird(guest);
        TutorialData step;
        step.id = "_U999";
        row.objective(step.Objectives);
        // A non-fatal check, so a mismatch still reaches the clearing below and the remaining rows
        // run.
        EXPECT_EQ(instructions.GetTutorialInstructionIndex(step), row.index);
        Menus().CloseAllMenus();
        // Without this, "HarvestAnotherGuest" and the like would not be the only rows with a
        // target: the guest would stay set for later rows that expect none.
        Menus().SetTargetBird(nullptr);
        RunFrames(5, 1.0f / 60.0f);
    }
}

TEST_F(TutorialInstructionsInTheGame, PlacingAGuestReadsTheCheckInPopupsReservation) {
    TutorialData step;
    step.id = "_U999";
    step.Objectives.Roosting = {"_B001", 1};
    TutorialData vip = step;
    vip.Objectives.Roosting = {"_V001", 1};
    TutorialData other = step;
    other.Objectives.Roosting = {"_B002", 1};

    auto reservation = std::make_shared<ReservationInstance>();
    reservation->birdInstance.DataID = "_B001";
    // One reservation carries both ids, so the step asking for "_B001" and the one asking for
    // "_V001" each read 3, while "_B002" matches neither and reads 0.
    reservation->birdInstance.VIPID = "_V001";
    BirdPlacementPanel& placement = Main<BirdPlacementPanel>();
    placement.Show(
        reservation, [] {}, nullptr);
    ASSERT_TRUE(RunUntil([&] { return placement.Showing(); }));

    TutorialInstructionManager& instructions = Main<TutorialInstructionManager>();
    EXPECT_EQ(instructions.GetTutorialInstructionIndex(step), 3);
    EXPECT_EQ(instructions.GetTutorialInstructionIndex(vip), 3);
    EXPECT_EQ(instructions.GetTutorialInstructionIndex(other), 0);
    placement.Hide();
    // No frame runs between Hide and this reading, so the index must drop from 3 to 0 within the
    // call itself.
    EXPECT_EQ(instructions.GetTutorialInstructionIndex(step), 0) << "hiding clears the flag first";
}

} // namespace
