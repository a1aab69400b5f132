// The tree in the running game against the local platform service: a new account's slots and
// markers, then the demo world (level 3, tutorial done, a fresh nest, a spent nest and an amenity)
// stored on the service and loaded by the next start: the slots shown by level, the nests' markers and
// sign, a tap on the empty plant bed through the input queue, a nest removed from the save, and a level
// change.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "economy/player/PlayerManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/UtcClock.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;
using Engine::LogLevel;

class WorldEndToEnd : public AppTests::GameFixture {
protected:
    // Slot definition id -> "unlocked" / "hidden" / "locked".
    std::map<std::string, std::string> SlotStates() {
        std::map<std::string, std::string> states;
        for (TreeSlotEntity* slot : Main<TreeSlotManager>().GetSlots()) {
            if (!slot->Data()) continue;
            states[slot->Data()->id] = slot->IsHidden() ? "hidden" : slot->IsLocked() ? "locked" : "unlocked";
        }
        return states;
    }
    std::optional<AttentionMarkerType> MarkerOn(const Engine::SceneObject& object) {
        return Main<AttentionMarkerManager>().GetAttentionMarker(object);
    }
    FurnitureEntity* FurnitureOf(const std::string& dataID) {
        for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture()) {
            if (piece->DataID() == dataID) return piece;
        }
        return nullptr;
    }
};

TEST_F(WorldEndToEnd, TheDemoWorldStandsInItsSlotsAndAnswersTapsRemovalsAndLevels) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Creating tree at (0.00, 0.00, 0.00)"));
    // A new account: the first plant bed and the two nest places reached at level 0, the reception and
    // the kitchen; the second bed and the amenities wait for the tutorial.
    const std::map<std::string, std::string> fresh = {
        {"_T001", "unlocked"}, {"_T002", "hidden"},   {"_T003", "hidden"},   {"_T004", "hidden"},
        {"_T005", "unlocked"}, {"_T006", "unlocked"}, {"_T007", "unlocked"}, {"_T008", "unlocked"},
        {"_T009", "hidden"},   {"_T010", "hidden"},   {"_T011", "hidden"},   {"_T012", "hidden"},
    };
    EXPECT_EQ(SlotStates(), fresh);
    TreeSlotManager* slots = &Main<TreeSlotManager>();
    EXPECT_EQ(MarkerOn(slots->GetTreeSlotEntityByID("_T001")->GetSceneObject()),
              AttentionMarkerType::PlantFood);
    EXPECT_EQ(MarkerOn(slots->GetTreeSlotEntityByID("_T007")->GetSceneObject()),
              AttentionMarkerType::PlaceNest);
    EXPECT_FALSE(MarkerOn(slots->GetTreeSlotEntityByID("_T005")->GetSceneObject()));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "already had an attention marker"));

    const auto user = StoredUser();
    ASSERT_TRUE(user);
    service->Store().SaveWorld(*user, ReadFile(ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json"),
                               Engine::UtcClock::Now());
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));

    const std::map<std::string, std::string> demo = {
        {"_T001", "unlocked"}, {"_T002", "unlocked"}, {"_T003", "unlocked"}, {"_T004", "hidden"},
        {"_T005", "unlocked"}, {"_T006", "unlocked"}, {"_T007", "unlocked"}, {"_T008", "unlocked"},
        {"_T009", "unlocked"}, {"_T010", "unlocked"}, {"_T011", "unlocked"}, {"_T012", "hidden"},
    };
    EXPECT_EQ(SlotStates(), demo);
    slots = &Main<TreeSlotManager>(); // the new scene's
    FurnitureEntity* fresh_nest = FurnitureOf("_F001");
    FurnitureEntity* spent_nest = FurnitureOf("_F002");
    FurnitureEntity* amenity = FurnitureOf("_F007");
    ASSERT_TRUE(fresh_nest && spent_nest && amenity);
    EXPECT_EQ(MarkerOn(fresh_nest->GetSceneObject()), AttentionMarkerType::CheckInBird);
    EXPECT_EQ(MarkerOn(spent_nest->GetSceneObject()), AttentionMarkerType::CleanNest);
    ASSERT_NE(spent_nest->CleaningSign(), nullptr);
    EXPECT_TRUE(spent_nest->CleaningSign()->IsActiveSelf());
    EXPECT_FALSE(fresh_nest->CleaningSign()->IsActiveSelf());
    EXPECT_NE(dynamic_cast<AmenityEntity*>(amenity), nullptr);
    EXPECT_EQ(amenity->GetSceneObject().GetName(), "AmenityEntity");
    EXPECT_FALSE(MarkerOn(slots->GetTreeSlotEntityByID("_T009")->GetSceneObject())) << "the guests' nest";
    EXPECT_EQ(MarkerOn(slots->GetTreeSlotEntityByID("_T011")->GetSceneObject()),
              AttentionMarkerType::AmenitySlot);
    EXPECT_FALSE(MarkerOn(slots->GetTreeSlotEntityByID("_T007")->GetSceneObject())) << "an occupied slot";

    ASSERT_TRUE(RunUntil([&] { return !Main<NonARCameraManager>().IsMoving(); })) << "down to the tree";
    TapWorldObject(Main<TreeSlotManager>().GetTreeSlotEntityByID("_T001")->GetSceneObject());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Radial menu Plant opened on PlantSlot1"));

    const std::string spentID = spent_nest->InstanceID();
    TreeSlotEntity& spentSlot = *spent_nest->TreeSlot;
    ASSERT_NE(World().ToJson().find(spentID), std::string::npos);
    Main<RadialMenuManager>().HandleOnRemoveNest(spentSlot);
    EXPECT_EQ(World().ToJson().find(spentID), std::string::npos);
    EXPECT_EQ(FurnitureOf("_F002"), nullptr);
    EXPECT_EQ(MarkerOn(spentSlot.GetSceneObject()), AttentionMarkerType::PlaceNest);

    const auto warningsBefore = log.Messages(LogLevel::Warning).size();
    Main<PlayerManager>().AddExperience(400); // level 3 to 4
    EXPECT_EQ(World().GetPlayerInstance().Level, 4);
    EXPECT_EQ(SlotStates().at("_T004"), "unlocked");
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), warningsBefore) << "a level change logs no warning";
}

} // namespace
