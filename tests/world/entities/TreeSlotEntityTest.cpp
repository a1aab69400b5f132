// Paying to unlock a slot: the price is taken first, and a player who cannot pay leaves the slot locked
// with nothing raised.

#include <gtest/gtest.h>

#include "world/WorldFixture.h"

namespace {

using namespace Quillmere;

class TreeSlotEntityTest : public WorldTests::WorldFixture {};

TEST_F(TreeSlotEntityTest, PayingToUnlockTakesThePriceFirst) {
    TreeSlotData definition;
    definition.id = "_T008";
    definition.SlotType = TreeSlotType::Furniture;
    definition.UnlockCost = {"_BC", 60};
    TreeSlotEntity& slot = MakeSlot(TreeSlotType::Furniture, "08");
    slot.SetData(definition);
    int paid = 0;
    slot.OnPaidToUnlock.Subscribe([&](TreeSlotEntity&) { ++paid; });

    player.AddItem("_BC", 50);
    EXPECT_FALSE(slot.PayToUnlock());
    EXPECT_TRUE(slot.IsLocked());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(player.GetItemQuant("_BC"), 50);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Cannot pay _BC: 60 to unlock tree slot _T008"));

    player.AddItem("_BC", 20);
    EXPECT_TRUE(slot.PayToUnlock());
    EXPECT_FALSE(slot.IsLocked());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(player.GetItemQuant("_BC"), 10);
    EXPECT_EQ(markers.GetAttentionMarker(slot.GetSceneObject()), AttentionMarkerType::PlaceNest);
}

} // namespace
