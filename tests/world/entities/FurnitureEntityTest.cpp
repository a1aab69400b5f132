// A nest's charges against its marker and cleaning sign, its guests' attach points, and its removal
// telling the listeners while its record is still in the world.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "world/WorldFixture.h"
#include "world/entities/FurnitureEntity.h"

namespace {

using namespace Quillmere;

// A guest stand-in: the nest only needs an entity to attach.
struct Guest : BaseEntity {
    std::string InstanceID() const override { return "guest"; }
    std::string DataID() const override { return "_B001"; }
};

// The fixture builds master data with three nests, one VIP and one furniture slot, and the tests
// then drive a real nest on that slot. Marker, sign, luggage and world record are read back after
// each step, mostly without running a frame.
class FurnitureEntityTest : public WorldTests::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        FurnitureData nest;
        nest.id = "_F002";
        nest.isNest = true;
        nest.nestCharges = 2;
        // The copies differ from the first nest only in their ids, so differences in luggage
        // between them come from the id alone.
        FurnitureData small = nest;
        small.id = "_F001";
        FurnitureData house = nest;
        house.id = "_F003";
        master.furnitureData = {nest, small, house};
        VIPData vip;
        vip.id = "_V001";
        vip.luggage = {"_J020", "_J021", "_J022"};
        master.VIPData = {vip};
        TreeSlotData definition;
        definition.id = "_T007";
        definition.SlotType = TreeSlotType::Furniture;
        master.treeSlotData = {definition};
        data.SetMasterData(master);
        slot = &MakeSlot(TreeSlotType::Furniture, "07");
        // The slot carries the same id, _T007, that MakeNest passes on, so the nest's record and
        // the slot agree.
        slot->SetData(definition);
        slot->Unlock();
    }
    // The argument counts charges already spent: with 2 charges per nest, 0 means a fresh nest and
    // 2 an exhausted one.
    FurnitureEntity& MakeNest(int chargesUsed) { return MakeFurniture("_F002", *slot, "_T007", chargesUsed); }
    // The result is empty when the object has no marker, which is how the tests check that a
    // marker has gone.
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
    // A guest inside removes the check-in marker even though both charges are still unused.
    nest.AddBird(guest, BirdInstance{});
    EXPECT_FALSE(Marker(nest.GetSceneObject()));
    nest.UseCharge();
    nest.UseCharge();
    EXPECT_FALSE(nest.HasCharges());
    // The clean marker and the sign are checked after the guest leaves, with both charges spent: 2
    // used of 2.
    nest.RemoveBird(guest);
    EXPECT_EQ(Marker(nest.GetSceneObject()), AttentionMarkerType::CleanNest)
        << "the last guest left no charge";
    EXPECT_TRUE(nest.CleaningSign()->IsActiveSelf());

    // Two used minus five gained would be -3; the count stops at 0, so the nest holds its full 2
    // charges and no more.
    nest.GainCharges(5);
    EXPECT_EQ(nest.Instance->chargesUsed, 0) << "clamped at 0";
    EXPECT_EQ(Marker(nest.GetSceneObject()), AttentionMarkerType::CheckInBird);
    EXPECT_FALSE(nest.CleaningSign()->IsActiveSelf());
    // The nest changed from the clean marker to the check-in marker, so the old one has to be
    // taken off before the new one is set, or this warning appears.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "already had an attention marker"));
}

TEST_F(FurnitureEntityTest, LuggageIsTheVIPsOwnOrOneDrawFromEachOfTheNestsTwoLists) {
    using Ids = std::vector<std::string>;
    // A fixed seed makes the draws repeatable, so the sets of drawn ids can be compared exactly
    // without a test that fails now and then.
    Engine::Random::InitState(22);
    // Ids are padded to three digits: 9 gives _J009 and 10 gives _J010. This holds for numbers up
    // to 99.
    auto range = [](int first, int last) {
        Ids ids;
        for (int n = first; n <= last; ++n)
            ids.push_back((n < 10 ? "_J00" : "_J0") + std::to_string(n));
        return ids;
    };
    struct Case {
        const char* nest;
        Ids first;
        Ids second;
    };
    for (const Case& c :
         {Case{"_F001",
               {"_J001", "_J003", "_J004", "_J009", "_J010", "_J011", "_J022"},
               {"_J002", "_J005", "_J006", "_J007", "_J008"}},
          Case{"_F002", range(5, 12), range(1, 4)}, Case{"_F003", range(1, 18), range(1, 18)}}) {
        FurnitureEntity& nest = MakeFurniture(c.nest, *slot, "_T007");
        BirdInstance vip;
        vip.VIPID = "_V001";
        // A bird with a VIP id gets that VIP's three pieces; the plain BirdInstance below gets two
        // drawn ones instead.
        nest.SelectLuggage(vip);
        EXPECT_EQ(nest.ChosenLuggage(), (Ids{"_J020", "_J021", "_J022"})) << c.nest << ": the VIP's own";
        std::set<std::string> seenFirst;
        std::set<std::string> seenSecond;
        // The longest list has 18 ids. With even draws, the chance that a given id is missed 200
        // times is (17/18)^200, roughly 1 in 90,000.
        for (int draw = 0; draw < 200; ++draw) {
            nest.SelectLuggage(BirdInstance{});
            ASSERT_EQ(nest.ChosenLuggage().size(), 2u) << c.nest;
            seenFirst.insert(nest.ChosenLuggage()[0]);
            seenSecond.insert(nest.ChosenLuggage()[1]);
        }
        // Comparing whole sets catches both an id that is never drawn and one that belongs to the
        // other list.
        EXPECT_EQ(seenFirst, std::set<std::string>(c.first.begin(), c.first.end())) << c.nest;
        EXPECT_EQ(seenSecond, std::set<std::string>(c.second.begin(), c.second.end())) << c.nest;
    }
}

TEST_F(FurnitureEntityTest, AttachPointsAreCountedByGuestsAndAFullNestRefusesOneMore) {
    FurnitureEntity& nest = MakeNest(0);
    Guest* guests[3];
    // The loop variable refers to the array's own pointers, so the assignment fills the array.
    for (Guest*& guest : guests)
        guest = Engine::SceneObject::Create("Guest")->AddComponent<Guest>();
    nest.AddBird(*guests[0], BirdInstance{});
    nest.AddBird(*guests[1], BirdInstance{});
    EXPECT_FALSE(nest.AnyAvailableAttachPoint());
    // Both places are taken, so the third guest is refused and the count stays at 2.
    nest.AddBird(*guests[2], BirdInstance{});
    EXPECT_EQ(nest.BirdCount(), 2u);
    // Detaching the object does not call RemoveBird, so a count based on child objects would
    // wrongly free a place here.
    guests[1]->GetSceneObject().SetParent(nullptr); // away at an amenity: its place stays counted
    EXPECT_FALSE(nest.AnyAvailableAttachPoint());
}

TEST_F(FurnitureEntityTest, RemovalTellsTheListenersWhileTheRecordIsStillSaved) {
    FurnitureEntity& nest = MakeNest(2);
    bool recordSavedWhenTold = false;
    // The listener looks at the world during the notification itself; looking after Destroy
    // returns would be too late to tell the order.
    nest.OnDestroying.Subscribe(
        [&](IDestroyable&) { recordSavedWhenTold = !world.GetFurnitureInstances().empty(); });
    // No frame runs after this call, so the record must be gone and the slot's marker back by the
    // time it returns.
    nest.Destroy(false);
    EXPECT_TRUE(recordSavedWhenTold);
    EXPECT_TRUE(world.GetFurnitureInstances().empty());
    EXPECT_EQ(Marker(slot->GetSceneObject()), AttentionMarkerType::PlaceNest)
        << "the freed slot invites a nest";
}

} // namespace
