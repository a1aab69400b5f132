// The world events over a tree of the test's own: the debris budget against the player's level, the
// slots a pickup may take, one pickup at a time (a growing one included), the tap on a growing and on a
// grown pickup, and the count of dirty amenities through cleaning and removal.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/AudioManager.h"
#include "core/startup/IWorldPersistence.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "interaction/ar/ARManager.h"
#include "world/WorldFixture.h"
#include "world/entities/DebrisSlotEntity.h"
#include "world/entities/GameTreeEntity.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/ObjectCreationManager.h"

namespace {

using namespace Quillmere;

// Runs the event spawner over a tree parsed from JSON text, with levels, periods and random rolls
// chosen by the tests. SetUp registers the component types and the numbers; a test then edits
// `master`, hands it to `data` again and calls StartWith, which builds the container and the tree
// before it starts the spawner. From there Advance moves time on, or a test calls the spawner's
// Enable methods directly to skip the wait. Results are read from the log, the slots, the
// attention markers and the player's items.
struct NoPersistence : IWorldPersistence {
    // The actions are dropped without being called, so nothing that waits for a load or save to
    // finish would go on in these tests.
    void LoadGame(Action) override {}
    void SaveGame(Action) override {}
    void SaveUserGame() override {}
    void AddUpgradeSaveFunction(std::int32_t, Action) override {}
};

// Both ids are fixed, so two of these can't be told apart by id; the test that needs a visitor
// moves a single one between the amenities.
struct Guest : BaseEntity {
    std::string InstanceID() const override { return "guest"; }
    std::string DataID() const override { return "_B001"; }
};

// A tree whose "DebrisSlots" holds `slots` pickups as the tree's template does.
Engine::ObjectTemplate TreeWith(int slots) {
    // Names count from 1 while Slot() counts from 0, so Slot(0) is "DebrisSlot1". With no slots
    // the "DebrisSlots" object is still there with an empty array, which is the case of a tree
    // that has nowhere to put a pickup.
    std::string children;
    for (int i = 1; i <= slots; ++i) {
        // JSON allows no trailing comma, so the separator goes before every slot but the first.
        if (i > 1) children += ",";
        children += R"({"name": "DebrisSlot)" + std::to_string(i) +
                    R"(", "components": [{"type": "DebrisSlotEntity"}, {"type": "SphereCollider"}],
                        "children": [{"name": "Debris"}]})";
    }
    const std::string text = R"({"name": "Tree", "components": [{"type": "GameTreeEntity"}],
                                  "children": [{"name": "DebrisSlots", "children": [)" +
                             children + "]}]}";
    return *Engine::ObjectTemplate::ParseTemplate(text, "TestTree");
}

class EventSpawnTest : public WorldTests::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::PhysicsComponentTypes::Register(registry);
        // The names have to match the "type" strings in TreeWith, and be registered before
        // StartWith creates the tree.
        registry.Register<GameTreeEntity>("GameTreeEntity");
        registry.Register<DebrisSlotEntity>("DebrisSlotEntity");
        // Each level takes 100 experience, so level 2 with 50 of it counts as 2.5.
        SetLevels({100, 100, 100, 100});
        Record().Level = 2;
        Record().Experience = 50; // level 2.5
        master.miscData.EventSpawnFrequency = 300.0f;
        // The budget is 2.5 x 10 = 25, or 50 when the bonus roll falls below the chance of 0.1.
        master.miscData.EventSpawnMulti = 10.0f;
        master.miscData.EventSpawnBonusChance = 0.1f;
        master.miscData.EventCleaningGameSpawnFrequency = 600.0f;
        master.miscData.MinigameBCPerLevel = 10;
        data.SetMasterData(master);
    }
    void TearDown() override {
        // The script is set through static calls and outlives the fixture, so leftover rolls would
        // steer the next test.
        Engine::Random::ClearScript();
        WorldFixture::TearDown();
    }

    // The tree with `slots` debris slots standing, and the events started over it.
    void StartWith(int slots) {
        // The order matters: the template is added before a factory is bound to its name, the tree
        // is created before the spawner starts, and the furniture registry is initialised before
        // the spawner is given it.
        templates.AddTemplate("TestTree", TreeWith(slots));
        main = std::make_unique<Engine::Container>("Main", &project);
        main->SetTemplateLoader(templates);
        main->BindInstance(player);
        main->BindInstance(markers);
        main->BindInstance(effects);
        main->BindFactory<GameTreeEntity::Factory>("TestTree");
        main->Start();
        trees.Initialise(main->Resolve<GameTreeEntity::Factory>(), data, world, ar, persistence, scenes, {},
                         {});
        trees.CreateTree(*Engine::SceneObject::Create("Anchor"));
        furniture.Initialize(data, world, creation, start);
        spawn.Initialise(player, data, start, trees, furniture, markers);
        static_cast<void>(spawn.DoPrioritizedStart()); // no routine
    }
    // Frames of one second, each followed by the events' tick.
    void Advance(int seconds) {
        // The frame comes before the tick, so whatever the last tick spawns hasn't had a frame
        // yet. After Advance(300) a new pickup is still at the start of its growth, and Advance(1)
        // finishes it.
        for (int i = 0; i < seconds; ++i) {
            Engine::FrameLoop::RunFrame(1.0f);
            spawn.Tick();
        }
    }
    // at() throws for an index beyond the slots of the tree, so a wrong index fails the test and
    // doesn't read past the end.
    DebrisSlotEntity& Slot(std::size_t index) { return *spawn.GetDebrisSlots().at(index); }
    std::optional<AttentionMarkerType> Marker(const Engine::SceneObject& object) const {
        return markers.GetAttentionMarker(object);
    }

    // Declared before the managers and so destroyed after them; `trees` is set up with a factory
    // resolved from it.
    std::unique_ptr<Engine::Container> main;
    ARManager ar;
    NoPersistence persistence;
    GameTreeManager trees;
    ObjectCreationManager creation;
    FurnitureEntityManager furniture;
    EventSpawnManager spawn;
};

struct BudgetCase {
    const char* name;
    bool seed;      // a seed, else a crafting ingredient
    int value;      // market value
    float unlocked; // level from which it is available
    float roll;     // the bonus roll: below 0.1 doubles the budget of 25
    bool spawned;
};

// One slot and one candidate item per case leave the budget and the unlock level as the only
// things that decide. Both limits are inclusive for the value: 25 fits a budget of 25 and 26
// doesn't, 50 fits the doubled budget and 51 doesn't.
TEST_F(EventSpawnTest, TheBudgetIsTheLevelTimesTheMultiplierDoubledByTheBonusRoll) {
    const BudgetCase cases[] = {
        {"value 25 fits", false, 25, 2.0f, 0.5f, true},
        {"value 26 does not", false, 26, 2.0f, 0.5f, false},
        {"unlocked at level 3 does not", false, 25, 3.0f, 0.5f, false},
        {"a seed of value 25 fits", true, 25, 0.0f, 0.5f, true},
        {"the bonus budget 50 fits value 50", false, 50, 0.0f, 0.05f, true},
        {"nor does value 51 then", false, 51, 0.0f, 0.05f, false},
    };
    StartWith(1);
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied, since an item left from the case before could be picked in place
        // of this one.
        master.craftingData.clear();
        master.seedData.clear();
        if (c.seed) {
            SeedData seed;
            seed.id = "_S009";
            seed.value = c.value;
            seed.levelUnlocked = c.unlocked;
            master.seedData = {seed};
        } else {
            CraftingItemData item;
            item.id = "_C009";
            item.value = c.value;
            item.levelUnlocked = c.unlocked;
            master.craftingData = {item};
        }
        data.SetMasterData(master);
        // Frees the slot from the previous case; a pickup still standing would block the next
        // spawn whatever its value.
        Slot(0).DisableEntity(true);
        // Without this a message from an earlier case would satisfy the checks below.
        log.Clear();
        Engine::Random::Script({0, c.roll, 0}); // the slot, the bonus roll, the item
        spawn.EnableRandomDebris();
        const std::string id = c.seed ? "_S009" : "_C009";
        EXPECT_EQ(log.Contains(Engine::LogLevel::Info, "Debris spawned: " + id), c.spawned);
        // Exactly one of the two messages is expected, so a spawner that silently did nothing
        // would fail too.
        EXPECT_EQ(log.Contains(Engine::LogLevel::Info, "No valid items to turn into debris"), !c.spawned);
        EXPECT_EQ(Slot(0).HoldsDebris(), c.spawned);
        if (c.spawned) {
            EXPECT_EQ(Slot(0).Reward(), QuantityTuple(id, 1));
        }
    }
}

TEST_F(EventSpawnTest, ATreeWithoutDebrisSlotsLogsEveryPeriod) {
    StartWith(0);
    Advance(600);
    int periods = 0;
    for (const std::string& line : log.Messages(Engine::LogLevel::Info))
        periods += line == "No valid debris slots left";
    // 600 seconds at a period of 300 make two attempts, and a failed attempt doesn't stop the next
    // one.
    EXPECT_EQ(periods, 2);
}

TEST_F(EventSpawnTest, OnePickupAtATimeAndOnlyAGrownOneCanBeCollected) {
    CraftingItemData item;
    item.id = "_C009";
    item.value = 5;
    master.craftingData = {item};
    data.SetMasterData(master);
    StartWith(2);
    // Both slots feed one counter, so a harvest raised by the wrong slot would show as well.
    int harvested = 0;
    Slot(0).OnDebrisHarvested.Subscribe([&](DebrisSlotEntity&) { ++harvested; });
    Slot(1).OnDebrisHarvested.Subscribe([&](DebrisSlotEntity&) { ++harvested; });

    // First slot, no bonus, first item; the item's value of 5 is well within the budget of 25.
    Engine::Random::Script({0, 0.5f, 0});
    Advance(300);
    ASSERT_TRUE(log.Contains(Engine::LogLevel::Info, "Debris spawned: _C009"));
    DebrisSlotEntity& growing = Slot(0);
    EXPECT_TRUE(growing.HoldsDebris());
    EXPECT_FALSE(growing.IsCollectable());
    EXPECT_TRUE(growing.Interact()) << "a tap while it grows is taken and does nothing";
    EXPECT_EQ(player.GetItemQuant("_C009"), 0);
    // The second slot is free, so it is the limit of one pickup that refuses here and not a lack
    // of room.
    spawn.EnableRandomDebris();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Debris already in world, and limited to 1"))
        << "the growing pickup's slot is not free";
    EXPECT_FALSE(Slot(1).HoldsDebris());

    Advance(1);
    EXPECT_TRUE(growing.IsCollectable());
    EXPECT_EQ(growing.Model()->GetTransform().GetLocalScale(), (Engine::Vec3{1, 1, 1}));
    EXPECT_EQ(Marker(growing.GetSceneObject()), AttentionMarkerType::CollectDebris);
    EXPECT_TRUE(growing.Interact());
    EXPECT_EQ(player.GetItemQuant("_C009"), 1);
    EXPECT_EQ(harvested, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Item effect _C009 x1 from DebrisSlot1"));
    EXPECT_FALSE(Marker(growing.GetSceneObject()));
    // The pickup is already paid out and shrinking; the tap is still taken, but the item count
    // stays at 1.
    EXPECT_TRUE(growing.Interact()) << "a second tap pays nothing";
    EXPECT_EQ(player.GetItemQuant("_C009"), 1);
    Advance(1);
    EXPECT_EQ(growing.Model()->GetTransform().GetLocalScale(), (Engine::Vec3{0, 0, 0}));
}

TEST_F(EventSpawnTest, DirtyAmenitiesAreCountedUntilCleanedOrRemovedAndOneIsDirtyAtATime) {
    FurnitureData amenity;
    amenity.id = "_F007";
    master.furnitureData = {amenity};
    TreeSlotData definition;
    definition.id = "_T010";
    definition.SlotType = TreeSlotType::Amenity;
    master.treeSlotData = {definition};
    data.SetMasterData(master);
    // With no debris slots, no pickup can appear during the 600 seconds that follow.
    StartWith(0);
    minigames.Initialize(start, scenes);
    int ready = 0;
    spawn.OnCleaningMinigameReady.Subscribe([&] { ++ready; });

    spawn.EnableCleaningMinigame();
    EXPECT_FALSE(spawn.MinigameReady()) << "no amenity built";

    TreeSlotEntity& slotA = MakeSlot(TreeSlotType::Amenity, "10");
    TreeSlotEntity& slotB = MakeSlot(TreeSlotType::Amenity, "11");
    auto& a = MakeFurniture<AmenityEntity>("_F007", slotA, "_T010");
    auto& b = MakeFurniture<AmenityEntity>("_F007", slotB, "_T010");
    furniture.AddFurniture(a);
    furniture.AddFurniture(b);
    Guest& guest = *Engine::SceneObject::Create("Guest")->AddComponent<Guest>();
    // The visitor keeps this amenity busy, which leaves the other as the only one that may become
    // dirty.
    b.AddBird(guest, BirdInstance{});

    Advance(10);
    EXPECT_FALSE(spawn.MinigameReady()) << "the period is 600 s once started";
    // 10 + 591 = 601 seconds, just past the period of 600.
    Advance(591);
    ASSERT_TRUE(a.NeedsCleaning) << "the idle one";
    EXPECT_FALSE(b.NeedsCleaning);
    EXPECT_EQ(Marker(a.GetSceneObject()), AttentionMarkerType::CleanNest);
    EXPECT_TRUE(spawn.MinigameReady());
    EXPECT_EQ(ready, 1);

    // The dirty one gets a visitor and the other is left idle: still one dirty amenity at a time.
    b.RemoveBird(guest);
    a.AddBird(guest, BirdInstance{});
    spawn.EnableCleaningMinigame();
    EXPECT_FALSE(b.NeedsCleaning);
    EXPECT_EQ(ready, 1);

    // Removed while dirty: nothing is left to clean, and the count never goes below zero.
    a.RemoveBird(guest);
    ASSERT_TRUE(a.Destroy(false));
    EXPECT_FALSE(spawn.MinigameReady());
    // Reports a cleaning while nothing is dirty. Were the count to drop to -1, the next dirty
    // amenity would only raise it to 0 and MinigameReady would stay false.
    spawn.HandleOnAmenityCleaned(b);
    spawn.EnableCleaningMinigame();
    ASSERT_TRUE(b.NeedsCleaning);
    EXPECT_TRUE(spawn.MinigameReady()) << "a count below zero would hide this one";

    // A tap opens the cleaning and counts it as cleaned.
    EXPECT_TRUE(b.Interact());
    EXPECT_FALSE(b.NeedsCleaning);
    EXPECT_FALSE(Marker(b.GetSceneObject()));
    EXPECT_FALSE(spawn.MinigameReady());

    // Dirty again while that cleaning is still loading: the host refuses, and the amenity keeps its dirt.
    spawn.EnableCleaningMinigame();
    ASSERT_TRUE(b.NeedsCleaning);
    // No frame has run since the first tap, so that cleaning can't have finished loading. The tap
    // is taken all the same, which is why the dirt and the marker are checked and not just the
    // result.
    EXPECT_TRUE(b.Interact());
    EXPECT_TRUE(b.NeedsCleaning);
    EXPECT_EQ(Marker(b.GetSceneObject()), AttentionMarkerType::CleanNest);
    EXPECT_TRUE(spawn.MinigameReady());
}

} // namespace
