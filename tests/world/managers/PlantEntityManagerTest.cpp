// The plant registry keeps the live plants and the save's plant records in step: the start brings the
// saved plants back and leaves the finished ones out, planting adds one, a plant that has yielded its
// last harvest leaves with its record, and the producing plants are found by harvest or bonus.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ports/IARController.h"
#include "world/PlantFixture.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

struct NoAR : IARController {
    Engine::Camera* GenerateARController(Engine::Camera* camera) override { return camera; }
    Quillmere::PhotoCameraBehaviour* PhotoCamera() const override { return nullptr; }
    std::string ControllerTypeName() const override { return "NoAR"; }
};

class PlantEntityManagerTest : public WorldTests::PlantFixture {
protected:
    void SetUp() override {
        PlantFixture::SetUp();
        // The seed stays in the player's hands, so a bed that falls empty shows the PlantFood
        // marker checked after the last harvest.
        player.AddItem("_S001", 1); // empty beds invite a seed
        slots.Initialise(data, world, player, start, scenes);
        firstBed = &MakeSlot(TreeSlotType::Plant, "01");
        secondBed = &MakeSlot(TreeSlotType::Plant, "02");
        slots.SetupTreeSlots({firstBed, secondBed}); // "_T001" and "_T002"
        firstBed->Unlock();
        secondBed->Unlock();
        // Only the plant factory is the fixture's working one; the others are default-built to
        // fill the argument list.
        creation.InitialiseMain(ar, slots, data, tree, loveFactory, kingfisherFactory,
                                kingfisherLongTailFactory, perchingFactory, furnitureFactory, Factory(),
                                routineFactory, amenityFactory, adFactory, markerFactory, radialMenuFactory);
        plants.Initialise(creation, data, world, start, Engine::Optional<AudioManager>());
        // Ids are kept and not pointers, because a removed plant no longer exists when the lists
        // are compared.
        plants.OnPlantCreated.Subscribe([this](PlantEntity& p) { registered.push_back(p.InstanceID()); });
        plants.OnPlantRemoving.Subscribe([this](PlantEntity& p) { removed.push_back(p.InstanceID()); });
    }
    // An invalid routine means there is nothing left to run over later frames, so the tests can
    // check the result at once.
    void StartRegistry() { EXPECT_FALSE(plants.DoPrioritizedStart().IsValid()) << "done within the call"; }
    // The ids follow the order of the world's records, and the comparisons depend on that order.
    std::vector<std::string> SavedIDs() {
        std::vector<std::string> ids;
        for (const auto& record : world.GetPlantInstances())
            ids.push_back(record->InstanceID);
        return ids;
    }
    using IDs = std::vector<std::string>;

    NoAR ar;
    TreeSlotManager slots;
    GameTreeManager tree;                      // unused: no tree is built
    FurnitureEntity::Factory furnitureFactory; // unused: no furniture is placed
    LoveBirdEntity::Factory loveFactory;       // unused: no guests come
    KingfisherBirdEntity::Factory kingfisherFactory;
    KingfisherLongTailBirdEntity::Factory kingfisherLongTailFactory;
    PerchingBirdEntity::Factory perchingFactory;
    RoutineEntity::Factory routineFactory;
    AmenityEntity::Factory amenityFactory;
    AdEntity::Factory adFactory;
    AttentionMarker::Factory markerFactory;
    RadialMenu::Factory radialMenuFactory;
    ObjectCreationManager creation;
    PlantEntityManager plants;
    TreeSlotEntity* firstBed = nullptr;
    TreeSlotEntity* secondBed = nullptr;
    IDs registered;
    IDs removed;
};

TEST_F(PlantEntityManagerTest, TheStartBringsTheSavedPlantsBackAndLeavesTheFinishedOut) {
    auto growing = Saved("_S001", 3, 2, 10); // charges still to collect
    auto finished = Saved("_S001", 5, 0, 10);
    auto overdone = Saved("_S001", 6, 0, 10);
    auto homeless = Saved("_S001", 0, 0, 10);
    // Only "_T001" and "_T002" are set up, so this record names a bed that can't be found.
    homeless->TreeSlotID = "_T404";
    for (const auto& record : {growing, finished, overdone, homeless})
        world.AddPlantInstance(record);

    StartRegistry();
    // An assertion, as front() on an empty list is undefined.
    ASSERT_EQ(plants.GetPlants().size(), 1u);
    EXPECT_EQ(plants.GetPlants().front()->Instance, growing);
    EXPECT_EQ(registered, IDs{growing->InstanceID});
    EXPECT_EQ(SavedIDs(), (IDs{growing->InstanceID, homeless->InstanceID}))
        << "the finished records go, the one without a bed stays";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no bed"));
    EXPECT_TRUE(firstBed->IsOccupied()) << "the finished plants never marked the growing one's bed free";
    EXPECT_FALSE(markers.GetAttentionMarker(firstBed->GetSceneObject()));
    // Even after a frame the bed holds a single plant, so restoring left no object behind for the
    // finished records.
    RunFrames(1);
    EXPECT_EQ(firstBed->GetSceneObject().GetComponentsInChildren<PlantEntity>(true).size(), 1u);
    // The finished records go without a removal event, since no plant was ever registered for
    // them.
    EXPECT_TRUE(removed.empty());
}

TEST_F(PlantEntityManagerTest, APlantedSeedIsSavedAndLeavesWithItsRecordAfterItsLastHarvest) {
    StartRegistry();
    // Joins id and amount into one string, so that five of "_C002" reads "_C002x5" and order and
    // amounts are checked together.
    std::vector<std::string> relayed;
    plants.OnPlantHarvest.Subscribe([&](PlantEntity&, const std::vector<QuantityTuple>& paid) {
        for (const QuantityTuple& item : paid)
            relayed.push_back(item.id + "x" + std::to_string(item.quant));
    });
    PlantEntity* plant = plants.CreatePlantInWorldFromSeedID("_S002", *secondBed);
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->GetSceneObject().GetName(), "PlantEntity");
    EXPECT_EQ(registered, IDs{plant->InstanceID()}) << "raised before the call returns";
    EXPECT_EQ(SavedIDs(), IDs{plant->InstanceID()});
    EXPECT_EQ(plant->Instance->TreeSlotID, "_T002");
    EXPECT_EQ(plant->ChargesReady(), 5) << "a half-second period";
    EXPECT_EQ(analyticsService.LoggedEvents().back().name, "PlantAPlant");

    // One call collects all five waiting charges, and as they are the last, the bonus of three
    // "_C006" is paid with them.
    EXPECT_TRUE(plant->Harvest());
    EXPECT_EQ(relayed, (std::vector<std::string>{"_C002x5", "_C006x3"}));
    EXPECT_EQ(SavedIDs(), IDs{plant->InstanceID()}) << "kept while it shrinks";
    // Taken before the frames run: afterwards the plant is gone and the pointer must not be used.
    const std::string id = plant->InstanceID();
    RunFrames(11);
    EXPECT_EQ(removed, IDs{id});
    EXPECT_TRUE(plants.GetPlants().empty());
    EXPECT_TRUE(SavedIDs().empty());
    EXPECT_FALSE(secondBed->IsOccupied());
    EXPECT_EQ(markers.GetAttentionMarker(secondBed->GetSceneObject()), AttentionMarkerType::PlantFood);

    // An unknown seed gives null and leaves no record, so the save can't gain a plant that no
    // definition describes.
    EXPECT_EQ(plants.CreatePlantInWorldFromSeedID("_S404", *secondBed), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No seed definition _S404"));
    EXPECT_TRUE(SavedIDs().empty());
}

// "_C001" is found through the harvest of "_S001" and "_C006" through the bonus of "_S002", which
// isn't due until its last harvest. An item that no plant yields gives an empty list.
TEST_F(PlantEntityManagerTest, ProducingPlantsAreFoundByTheirHarvestOrTheirLastBonus) {
    StartRegistry();
    PlantEntity* slow = plants.CreatePlantInWorldFromSeedID("_S001", *firstBed);
    PlantEntity* quick = plants.CreatePlantInWorldFromSeedID("_S002", *secondBed);
    struct Case {
        const char* item;
        std::vector<PlantEntity*> expected;
    };
    for (const Case& c : {Case{"_C001", {slow}}, Case{"_C006", {quick}}, Case{"_C404", {}}})
        EXPECT_EQ(plants.GetAllPlantsThatProduceItem(c.item), c.expected) << c.item;
}

} // namespace
