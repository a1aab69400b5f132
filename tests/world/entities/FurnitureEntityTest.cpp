// A nest's charges against its marker and cleaning sign, its guests' attach points, and its removal
// telling the listeners while its record is still in the world.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "world/WorldFixture.h"
#include "world/entities/FurnitureEntity.h"

namespace {

using namespace Quillmere;

// A guest stand-in: the nest only needs an entity to attach.
struct Guest : BaseEntity {
    std::string InstanceID() const override { return "guest"; }
    std::string DataID() const override { return "_B001"; }
};

class FurnitureEntityTest : public WorldTests::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        FurnitureData nest;
        nest.id = "_F002";
        nest.isNest = true;
        nest.nestCharges = 2;
        master.furnitureData = {nest};
        TreeSlotData definition;
        definition.id = "_T007";
        definition.SlotType = TreeSlotType::Furniture;
        master.treeSlotData = {definition};
        data.SetMasterData(master);
        slot = &MakeSlot(TreeSlotType::Furniture, "07");
        slot->SetData(definition);
        slot->Unlock();
    }
    FurnitureEntity& MakeNest(int chargesUsed) { return MakeFurniture("_F002", *slot, "_T007", chargesUsed); }
    std::optional<AttentionMarkerType> Marker(const Engine::SceneObject& object) const {
        return markers.GetAttentionMarker(object);
    }

    TreeSlotEntity* slot = nullptr;
};

TEST_F(FurnitureEntityTest, ChargesDecideTheMarkerAndTheSign) {
    FurnitureEntity& nest = MakeNest(0);
    EXPECT_EQ(Marker(nest.GetSceneObject()), AttentionMarkerType::CheckInBird);
    EXPECT_FALSE(Marker(slot->GetSceneObject())) << "the occupied slot's marker goes";
    EXPECT_FALSE(nest.CleaningSign()->IsActiveSelf());

    Engine::SceneObject* guestObject = Engine::SceneObject::Create("Guest");
    Guest& guest = *guestObject->AddComponent<Guest>();
    nest.AddBird(guest, BirdInstance{});
    EXPECT_FALSE(Marker(nest.GetSceneObject()));
    nest.UseCharge();
    nest.UseCharge();
    EXPECT_FALSE(nest.HasCharges());
    nest.RemoveBird(guest);
    EXPECT_EQ(Marker(nest.GetSceneObject()), AttentionMarkerType::CleanNest)
        << "the last guest left no charge";
    EXPECT_TRUE(nest.CleaningSign()->IsActiveSelf());

    nest.GainCharges(5);
    EXPECT_EQ(nest.Instance->chargesUsed, 0) << "clamped at 0";
    EXPECT_EQ(Marker(nest.GetSceneObject()), AttentionMarkerType::CheckInBird);
    EXPECT_FALSE(nest.CleaningSign()->IsActiveSelf());
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "already had an attention marker"));
}

TEST_F(FurnitureEntityTest, AttachPointsAreCountedByGuestsAndAFullNestRefusesOneMore) {
    FurnitureEntity& nest = MakeNest(0);
    Guest* guests[3];
    for (Guest*& guest : guests)
        guest = Engine::SceneObject::Create("Guest")->AddComponent<Guest>();
    nest.AddBird(*guests[0], BirdInstance{});
    nest.AddBird(*guests[1], BirdInstance{});
    EXPECT_FALSE(nest.AnyAvailableAttachPoint());
    nest.AddBird(*guests[2], BirdInstance{});
    EXPECT_EQ(nest.BirdCount(), 2u);
    guests[1]->GetSceneObject().SetParent(nullptr); // away at an amenity: its place stays counted
    EXPECT_FALSE(nest.AnyAvailableAttachPoint());
}

TEST_F(FurnitureEntityTest, RemovalTellsTheListenersWhileTheRecordIsStillSaved) {
    FurnitureEntity& nest = MakeNest(2);
    bool recordSavedWhenTold = false;
    nest.OnDestroying.Subscribe(
        [&](IDestroyable&) { recordSavedWhenTold = !world.GetFurnitureInstances().empty(); });
    nest.Destroy(false);
    EXPECT_TRUE(recordSavedWhenTold);
    EXPECT_TRUE(world.GetFurnitureInstances().empty());
    EXPECT_EQ(Marker(slot->GetSceneObject()), AttentionMarkerType::PlaceNest)
        << "the freed slot invites a nest";
}

} // namespace
