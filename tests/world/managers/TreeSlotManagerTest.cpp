// Pairing the slots with their definitions and the lock pass, as one table: too few and excess
// definitions, a bare reception, the level against the unlock level, the unlocked list, the tutorial
// gates and the empty slots' markers.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/services/PrioritizedStartManager.h"
#include "world/WorldFixture.h"

namespace {

using namespace Quillmere;
using Type = TreeSlotType;

// Runs rows of slots and definitions through TreeSlotManager and compares the error text, the
// slots' final states and chosen markers with what the row expects. One test body loops over the
// table, so the rows share the fixture's master data, player record and world. Each turn therefore
// overwrites the data and record fields it depends on and destroys its own slots at the end.
// SetupTreeSlots pairs before SetSlotsLockState sets the locks, and both stand in one try block. A
// throw from the pairing skips the lock pass, which is why the rows expecting an error list their
// slots as locked.
struct LockCase {
    const char* name;
    std::vector<std::pair<Type, std::string>> slots;             // kind, TreeSlotID, in scene order
    std::vector<std::tuple<std::string, Type, int>> definitions; // id, kind, unlock level
    int level = 0;
    int experience = 0; // of 100 per level
    std::vector<std::string> unlocked;
    bool gatesOpen = false;
    std::vector<QuantityTuple> items;
    std::string error;                                                 // the pairing's error, none when empty
    std::map<std::string, std::string> states;                         // TreeSlotID -> "definition state"
    std::map<std::string, std::optional<AttentionMarkerType>> markers; // TreeSlotID -> marker
};

// The message is compared whole with the exception's text, so any change of its wording in the
// manager has to be made here too.
const char* NotEnough =
    "Tree slot defined in world but there is no data to attach to it (not enough data points defined).";
const char* Excess =
    "Excess tree slot data defined but there are no tree slots in the world for the data to be attached to.";

// The states of a row must name every slot it builds, because the whole map is compared. The
// markers are looked up one by one, so a slot left out there is simply not checked, while
// std::nullopt demands that it has no marker. In the first row the slots arrive as 03, 01, 02 and
// two definitions go to 01 and 02, which leaves 03 with "-".
const std::vector<LockCase> Cases = {
    {"too few definitions pair the first slots in id order",
     {{Type::Furniture, "03"}, {Type::Furniture, "01"}, {Type::Furniture, "02"}},
     {{"_T007", Type::Furniture, 0}, {"_T008", Type::Furniture, 0}},
     0,
     0,
     {},
     false,
     {},
     NotEnough,
     {{"01", "_T007 locked"}, {"02", "_T008 locked"}, {"03", "- locked"}},
     {}},
    {"excess definitions",
     {{Type::Plant, "01"}},
     {{"_T001", Type::Plant, 0}, {"_T002", Type::Plant, 0}},
     0,
     0,
     {},
     false,
     {},
     Excess,
     {{"01", "_T001 locked"}},
     {}},
    {"a bare reception is accepted and left out of the pass",
     {{Type::Reception, "05"}, {Type::Furniture, "07"}},
     {{"_T007", Type::Furniture, 0}},
     0,
     0,
     {},
     false,
     {},
     "",
     {{"05", "- shown"}, {"07", "_T007 unlocked"}},
     {{"05", std::nullopt}, {"07", AttentionMarkerType::PlaceNest}}},
    {"level 4.99 keeps a level-5 slot hidden",
     {{Type::Plant, "01"}},
     {{"_T003", Type::Plant, 5}},
     4,
     99,
     {},
     false,
     {},
     "",
     {{"01", "_T003 hidden"}},
     {}},
    {"level 5.0 unlocks it without payment",
     {{Type::Plant, "01"}},
     {{"_T003", Type::Plant, 5}},
     5,
     0,
     {},
     false,
     {{"_S001", 1}},
     "",
     {{"01", "_T003 unlocked"}},
     {{"01", AttentionMarkerType::PlantFood}}},
    {"a listed slot is unlocked at any level",
     {{Type::Furniture, "01"}},
     {{"_T009", Type::Furniture, 9}},
     0,
     0,
     {"_T009"},
     false,
     {},
     "",
     {{"01", "_T009 unlocked"}},
     {}},
    {"closed gates hide the second bed and the amenities, listed or not",
     {{Type::Plant, "01"}, {Type::Plant, "02"}, {Type::Amenity, "10"}},
     {{"_T001", Type::Plant, 0}, {"_T002", Type::Plant, 0}, {"_T010", Type::Amenity, 0}},
     0,
     0,
     {"_T002", "_T010"},
     false,
     {},
     "",
     {{"01", "_T001 unlocked"}, {"02", "_T002 hidden"}, {"10", "_T010 hidden"}},
     {{"01", std::nullopt}}},
    {"open gates unlock them; a bed without seeds shows no marker",
     {{Type::Plant, "01"}, {Type::Plant, "02"}, {Type::Amenity, "10"}},
     {{"_T001", Type::Plant, 0}, {"_T002", Type::Plant, 0}, {"_T010", Type::Amenity, 0}},
     0,
     0,
     {},
     true,
     {},
     "",
     {{"01", "_T001 unlocked"}, {"02", "_T002 unlocked"}, {"10", "_T010 unlocked"}},
     {{"01", std::nullopt}, {"02", std::nullopt}, {"10", AttentionMarkerType::AmenitySlot}}},
};

class TreeSlotPairingAndLocks : public WorldTests::WorldFixture {};

TEST_F(TreeSlotPairingAndLocks, Table) {
    for (const LockCase& c : Cases) {
        // All rows run inside one test, so only this trace tells which row a failure belongs to.
        SCOPED_TRACE(c.name);
        // With 100 experience to a level, level 4 and 99 experience stand for 4.99, just short of
        // a slot that unlocks at 5.
        SetLevels({100, 100, 100, 100, 100, 100, 100});
        // The master data outlives a turn of the loop. Definitions left from the row before would
        // be paired as well, or counted as excess.
        master.treeSlotData.clear();
        for (const auto& [id, type, level] : c.definitions) {
            TreeSlotData definition;
            definition.id = id;
            definition.SlotType = type;
            definition.UnlockLevel = level;
            master.treeSlotData.push_back(definition);
        }
        data.SetMasterData(master);
        Record().Level = c.level;
        Record().Experience = c.experience;
        // Assigned even when the row lists nothing, so that an id such as _T002 from the
        // closed-gates row cannot unlock the same slot in the next one.
        Record().UnlockedTreeSlots = c.unlocked;
        Record().CurrentItems = c.items;

        std::vector<TreeSlotEntity*> built;
        // The slots are built and handed over in the row's order, unsorted, so the pairing in id
        // order has to come from the manager.
        for (const auto& [type, id] : c.slots)
            built.push_back(&MakeSlot(type, id));
        PrioritizedStartManager caseStart; // each case's manager registers afresh
        // Declared after caseStart, so it is destroyed first and the start manager it was given
        // outlives it.
        TreeSlotManager manager;
        manager.Initialise(data, world, player, caseStart, scenes);
        // Both gates have to be set before SetSlotsLockState, whose result depends on them: the
        // same three slots end as one unlocked and two hidden, or as three unlocked.
        manager.AmenitiesUnlocked = c.gatesOpen;
        manager.SecondTreeSlotUnlocked = c.gatesOpen;
        std::string error;
        try {
            manager.SetupTreeSlots(built);
            manager.SetSlotsLockState();
        } catch (const std::runtime_error& e) {
            // Only a std::runtime_error is turned into text for the comparison. Another kind of
            // exception leaves the test body and fails the test.
            error = e.what();
        }
        EXPECT_EQ(error, c.error);

        std::map<std::string, std::string> states;
        for (TreeSlotEntity* slot : built) {
            // The order decides the word: a slot both hidden and locked reads as hidden, and a
            // reception reads as shown only when it is neither.
            const std::string state = slot->IsHidden()                ? "hidden"
                                      : slot->IsLocked()              ? "locked"
                                      : slot->Type == Type::Reception ? "shown"
                                                                      : "unlocked";
            // A slot that got no definition has null data and is written as "-", as in "- locked"
            // for slot 03 of the first row.
            states[slot->TreeSlotID] = (slot->Data() ? slot->Data()->id : "-") + " " + state;
        }
        EXPECT_EQ(states, c.states);
        for (const auto& [id, marker] : c.markers) {
            for (TreeSlotEntity* slot : built) {
                // The key of an expected marker must be the id of a slot in the same row, since an
                // id that matches none compares nothing.
                if (slot->TreeSlotID != id) continue;
                EXPECT_EQ(markers.GetAttentionMarker(slot->GetSceneObject()), marker) << id;
            }
        }
        // Later rows build slots with the same ids, such as 01, so this row's must not stay
        // behind.
        for (TreeSlotEntity* slot : built)
            Engine::SceneObject::Destroy(&slot->GetSceneObject());
    }
}

} // namespace
