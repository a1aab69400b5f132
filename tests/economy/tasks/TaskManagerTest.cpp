// The three task slots over small worlds of the test's own (and the game's content for the fixed first
// tasks): the filling and the claim, the making of a task with its subject and quantity, the reward from
// the subject's value, and the progress counted from the world's events once the slots are filled.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/LocalisationManager.h"
#include "core/data/BuiltInDataSource.h"
#include "core/data/GameConstants.h"
#include "core/data/Obtainable.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "economy/tasks/TaskManager.h"
#include "engine/base/Random.h"
#include "platform/RewardedVideoPlayer.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/WorldFixture.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;
using Tasks = TaskManager::Tasks;

// The opening tag the task manager puts around a value in a task's text. The tests compare whole
// strings, so this must match it character for character.
const std::string Highlight = "<color=#D66D35>";

std::string Highlighted(const std::string& value) {
    return Highlight + value + "</color>";
}

// Fills the fields the market records share, so one helper serves currencies, items, furniture,
// campaigns and deliveries. The name is a text key made from the id, not a text to be shown.
template <class Record> Record Market(const std::string& id, std::int32_t value, float level = 0.0f) {
    Record record;
    record.id = id;
    record.name = id + "_NAME";
    record.value = value;
    record.levelUnlocked = level;
    return record;
}

// A maxUses of -1 stands for an unlimited campaign. The birds may be species or VIPs, each
// attracted with a quantity of 1.
AdvertisingData Campaign(const std::string& id, std::int32_t value, std::int32_t maxUses,
                         std::vector<std::string> birds) {
    AdvertisingData campaign = Market<AdvertisingData>(id, value);
    campaign.maxUses = maxUses;
    for (auto& bird : birds)
        campaign.birdsAttracted.push_back({bird, 1});
    return campaign;
}

// Build sets up the real managers over a chosen content, and the helpers then add slots, guests or
// furniture. Fill stores tasks with the player and lets the manager fill the other slots and start
// listening. From there a test raises events on the world's objects and reads the tasks back from
// the player. What is placed before Fill is counted from the world, what comes later through its
// events.
class TaskManagerTest : public WorldTests::WorldFixture {
public:
    void TearDown() override {
        // Keeps draws a test did not use from reaching the next one, since the script is static.
        Engine::Random::ClearScript();
        WorldFixture::TearDown();
    }

    // A small world: two species (only "_B001" with an amenity step, "_F007"), a VIP of "_B001", an
    // unlimited campaign and one of two uses, a delivery, a nest and an amenity, and slots for two nests
    // and an amenity, all locked.
    static MasterData SmallContent() {
        MasterData m;
        m.currencyData = {Market<MarketShopData>("_BC", 1), Market<MarketShopData>("_HC", 10)};
        m.craftingData = {Market<CraftingItemData>("_C004", 30)};
        FurnitureData nest = Market<FurnitureData>("_F001", 20);
        nest.isNest = true;
        nest.nestCharges = 2;
        m.furnitureData = {nest, Market<FurnitureData>("_F007", 30)};
        BirdData amenityLover;
        amenityLover.id = "_B001";
        amenityLover.name = "_B001_NAME";
        amenityLover.cooldown = 60;
        amenityLover.activities = {BirdActivity::CheckIn, BirdActivity::Feed, BirdActivity::Amenity,
                                   BirdActivity::CheckOut};
        // Runs parallel to the activities: index 1 is the meal, "_C004", and index 2 the amenity,
        // "_F007". Check-in and check-out want nothing but still need their empty entries to keep
        // the indexes aligned.
        amenityLover.happinessItems = {{}, {"_C004", 1}, {"_F007", 1}, {}};
        // Starts as a copy of the other species, so activities and wanted items are replaced
        // together to keep both lists the same length.
        BirdData sleeper = amenityLover;
        sleeper.id = "_B002";
        sleeper.name = "_B002_NAME";
        sleeper.activities = {BirdActivity::CheckIn, BirdActivity::Sleep, BirdActivity::CheckOut};
        sleeper.happinessItems = {{}, {}, {}};
        m.birdData = {amenityLover, sleeper};
        VIPData vip;
        vip.id = "_V001";
        vip.name = "_V001_NAME";
        vip.birdID = "_B001";
        m.VIPData = {vip};
        // "_A001" brings the species and its VIP without a limit, while "_A002" can be used only
        // twice. The making tests rest on this difference.
        m.advertisingCampaignData = {Campaign("_A001", 30, -1, {"_B001", "_V001"}),
                                     Campaign("_A002", 60, 2, {"_B002"}), Campaign("_A099", 0, 1, {"_V001"})};
        m.deliveryData = {Market<DeliveryData>("_G001", 40)};
        for (auto [id, type] :
             {std::pair{"_T001", TreeSlotType::Furniture}, std::pair{"_T002", TreeSlotType::Furniture},
              std::pair{"_T003", TreeSlotType::Amenity}}) {
            TreeSlotData slot;
            slot.id = id;
            slot.SlotType = type;
            m.treeSlotData.push_back(slot);
        }
        return m;
    }
    static MasterData GameContent() {
        // The content is loaded through a data manager of its own and returned as a copy, so
        // nothing here touches the fixture's data.
        BuiltInDataSource source;
        DataManager game;
        game.Initialise(&source, &source);
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(game.LoadMasterData());
        return game.MasterData;
    }

    // The managers over the content, with a tree slot entity for every slot record.
    void Build(MasterData content) {
        // The fixture's levels are carried over first, since the next line replaces the whole
        // master and would lose them.
        content.levelData = master.levelData;
        master = std::move(content);
        data.Initialise(&source, &source); // the game's texts
        // Comes after Initialise, so that the test's content is what the managers see while the
        // source still provides the texts.
        data.SetMasterData(master);
        localisation.Initialize(&source, &data, nullptr);
        pools.Initialize(data, player);
        furniture.Initialize(data, world, creation, start);
        slots.Initialise(data, world, player, start, scenes);
        std::vector<TreeSlotEntity*> entities;
        // One entity for each slot record, named by the record id without its first two
        // characters: "_T001" becomes "001".
        for (const TreeSlotData& slot : master.treeSlotData)
            entities.push_back(&MakeSlot(slot.SlotType, slot.id.substr(2)));
        slots.SetupTreeSlots(entities);
        birds.Initialise(creation, data, world, start, player, analytics);
        photo = Engine::SceneObject::Create("PhotoCameraMenu")->AddComponent<PhotoCameraMenu>();
        reservationMenu =
            Engine::SceneObject::Create("Reservations")->AddComponent<ReservationMenuRefactor>();
        reservations.Initialise(world, data, player, birds, start, *reservationMenu);
        // The tasks come last because they are handed the other managers, which are set up by now.
        // The empty Optional means there is no video player.
        tasks.Initialise(data, start, player, birds, slots, *photo, reservations, events,
                         Engine::Optional<Tarnwick::VideoPlayer>(), furniture, deliveries, advertising,
                         localisation, pools);
        (void)tasks.DoPrioritizedStart();
    }
    // Opens the first slots of the type in the manager's order. A slot that is already open still
    // uses up one of the count, so a second call does not open further ones.
    void UnlockSlots(TreeSlotType type, int count) {
        for (TreeSlotEntity* slot : slots.GetSlots()) {
            if (count > 0 && slot->Type == type) {
                slot->Unlock();
                --count;
            }
        }
    }

    // Stored as the player's tasks, then filled as the tutorial's first filling does.
    void Fill(std::vector<std::unique_ptr<TaskData>> stored) {
        player.SetCurrentTasks(stored);
        tasks.InitialiseCurrentTasks(true);
    }
    // Clones the template, so the task has the concrete class its id stands for. The check guards
    // the casts the callers make afterwards. The reward is set in advance because a task that has
    // one keeps it, so no random reward gets in the way.
    template <class Task> std::unique_ptr<TaskData> Make(const std::string& taskID, std::int32_t quantity) {
        std::unique_ptr<TaskData> task = tasks.GetGenericTaskForID(taskID).Clone();
        EXPECT_NE(dynamic_cast<Task*>(task.get()), nullptr) << taskID;
        task->quantity = quantity;
        task->rewards = {{"_BC", 1}};
        return task;
    }
    std::unique_ptr<TaskData> BirdTaskFor(const std::string& taskID, const std::string& birdID,
                                          std::int32_t quantity) {
        auto task = Make<BirdTask>(taskID, quantity);
        static_cast<BirdTask&>(*task).birdID = birdID;
        return task;
    }
    // One number for each slot, in slot order, read from the player and not from the manager, so a
    // test sees what would be stored.
    std::vector<std::int32_t> Progress() {
        std::vector<std::int32_t> progress;
        for (const auto& task : player.GetCurrentTasks())
            progress.push_back(task->quantityComplete);
        return progress;
    }
    std::vector<bool> Complete() {
        std::vector<bool> complete;
        for (const auto& task : player.GetCurrentTasks())
            complete.push_back(task->complete);
        return complete;
    }

    // A guest registered in the world as a check-in does (its flight not landed yet).
    BirdEntity& Guest(const std::string& species, const std::string& vip = "", float happiness = 0.0f) {
        auto* bird = Engine::SceneObject::Create("Guest")->AddComponent<BirdEntity>();
        // Copies the species record and dereferences the lookup, so the species must be part of
        // the content given to Build.
        bird->Data = *data.GetBirdDataByID(species);
        bird->Instance = std::make_shared<BirdInstance>();
        bird->Instance->DataID = species;
        bird->Instance->VIPID = vip;
        bird->Instance->Happiness = happiness;
        // The index of the step that comes next: with the check-in at index 0 done, a "_B001"
        // guest is due its meal at index 1.
        bird->Instance->HappinessStep = 1;
        birds.AddBird(*bird);
        return *bird;
    }
    // Registers the guest first and raises the landing afterwards, because the tasks learn of a
    // guest through the registry and can only then hear its events.
    BirdEntity& FlownIn(const std::string& species, const std::string& vip = "", float happiness = 0.0f) {
        BirdEntity& bird = Guest(species, vip, happiness);
        bird.OnFlownIn.Raise(bird);
        return bird;
    }
    FurnitureEntity& Place(const std::string& id, TreeSlotType type) {
        for (TreeSlotEntity* slot : slots.GetSlots()) {
            // The type is tested first, so a slot of another kind is not marked. The insertion
            // then both asks whether the slot was used and marks it as used.
            if (slot->Type != type || !furnished.insert(slot).second) continue;
            slot->Unlock();
            FurnitureEntity& piece = MakeFurniture(id, *slot, slot->Data()->id);
            furniture.AddFurniture(piece);
            return piece;
        }
        // The small content has two furniture slots and one amenity slot. Destroying a piece does
        // not clear its mark, so a third nest ends here even after one is gone.
        throw std::logic_error("no free slot");
    }

    BuiltInDataSource source;
    LocalisationManager localisation;
    ItemPoolManager pools;
    ObjectCreationManager creation; // never asked: the furniture is built by hand
    FurnitureEntityManager furniture;
    TreeSlotManager slots;
    BirdEntityManager birds;
    PhotoCameraMenu* photo = nullptr;
    ReservationMenuRefactor* reservationMenu = nullptr;
    ReservationManager reservations;
    EventSpawnManager events; // no debris slots
    Managers::DeliveryManager deliveries;
    Managers::AdvertisingManager advertising;
    TaskManager tasks;
    std::set<const TreeSlotEntity*> furnished;
};

// --- Filling ---------------------------------------------------------------------------------------

TEST_F(TaskManagerTest, ANewPlayerGetsTheFixedTasksInOrderThenRandomTemplates) {
    Build(GameContent());
    Record().Level = 1;
    tasks.InitialiseCurrentTasks(true);
    // Gives each task as its id, its subject and its quantity. The ids a kind does not use are
    // empty, so joining them leaves only the subject: "_B003_F007" is a species with its amenity.
    // It also checks that no text key was left unfilled or unknown.
    auto subjects = [&] {
        std::vector<std::string> ids;
        for (const auto& task : player.GetCurrentTasks()) {
            const SuperTask flat = task->ConvertToSupertask();
            ids.push_back(flat.taskID + " " + flat.birdID + flat.deliveryID + flat.advertisingID +
                          flat.amenityID + " " + std::to_string(flat.quantity));
            EXPECT_EQ(task->desc.find("Key]"), std::string::npos) << task->desc;
            EXPECT_EQ(task->name.find("KEY NOT FOUND"), std::string::npos) << task->name;
        }
        return ids;
    };
    EXPECT_EQ(subjects(), (std::vector<std::string>{"task01 _B001 3", "task01 _B002 5", "task15 _G001 3"}));
    EXPECT_EQ(player.GetCurrentTasks()[2]->rewards, (std::vector<QuantityTuple>{{"_C004", 10}}));
    EXPECT_EQ(player.GetCurrentTasks()[0]->desc,
              "Check in " + Highlighted("3") + " " + Highlighted("Garden Sparrow"));
    tasks.InitialiseCurrentTasks(true);
    EXPECT_EQ(Record().TasksCreated, 3) << "the tutorial's filling happens once a scene";

    // Each claim frees a slot at the end, which the next fixed task takes.
    const std::vector<std::string> expected = {"task01 _B001 3",      "task15 _G001 3", "task16 _A002 3",
                                               "task14 _B003_F007 3", "task04 _B003 2", "task05 _B004 1"};
    // Copied before the claim, as the task is gone from the list afterwards. The end of the test
    // uses it to show that the guid is not given out again.
    const std::string claimedGuid = player.GetCurrentTasks()[1]->guid;
    tasks.HandleTaskClaimed(claimedGuid);
    tasks.InitialiseCurrentTasks(false);
    EXPECT_EQ(subjects(), (std::vector<std::string>{expected[0], expected[1], expected[2]}));
    for (std::size_t next = 3; next < expected.size(); ++next) {
        // Claiming the third slot each time leaves the first two alone, so the task just made is
        // the last one.
        tasks.HandleTaskClaimed(player.GetCurrentTasks()[2]->guid);
        tasks.InitialiseCurrentTasks(false);
        EXPECT_EQ(subjects().back(), expected[next]);
    }
    // Three from the first filling, one after the first claim and three from the loop make seven.
    // The fixed tasks are used up here, and the next five are random.
    EXPECT_EQ(Record().TasksCreated, 7);

    std::vector<std::string> guids;
    for (int more = 0; more < 5; ++more) {
        tasks.HandleTaskClaimed(player.GetCurrentTasks()[2]->guid);
        tasks.InitialiseCurrentTasks(false);
        // Kept in a local because the reference on the next line points into it.
        const Tasks current = player.GetCurrentTasks();
        const auto& made = current[2];
        // An unknown id gives a blank task, so an empty id here would mean the task came from no
        // template.
        const TaskData& generic = tasks.GetGenericTaskForID(made->taskID);
        EXPECT_FALSE(generic.taskID.empty()) << made->taskID << " is one of the templates";
        EXPECT_FALSE(made->rewards.empty());
        guids.push_back(made->guid);
        // Called for the text checks inside it, its result is not needed.
        subjects();
    }
    EXPECT_EQ(Record().TasksCreated, 12);
    // std::unique compares neighbours only, so equal guids must first be brought side by side.
    std::sort(guids.begin(), guids.end());
    EXPECT_EQ(std::unique(guids.begin(), guids.end()), guids.end()) << "every task made has its own guid";
    EXPECT_EQ(std::count(guids.begin(), guids.end(), claimedGuid), 0);
}

// One row of the making test. Empty functions are skipped, which leaves the small content as it
// is. An empty taskID means the scripted template cannot be made, and the test then checks only
// that another took its place.
struct MakingCase {
    const char* name;
    std::function<void(MasterData&)> content;
    std::function<void(TaskManagerTest&)> arrange;
    std::vector<double> draws; // the template (past the fixed tasks), then the task's own draws
    std::string taskID, subject;
    std::int32_t quantity;
};

class TaskMaking : public TaskManagerTest, public testing::WithParamInterface<MakingCase> {};

TEST_P(TaskMaking, ANewTaskGetsAPossibleSubjectAndQuantity) {
    const MakingCase& c = GetParam();
    MasterData content = SmallContent();
    if (c.content) c.content(content);
    Build(content);
    // Runs after Build, because the slots it unlocks do not exist before, and ahead of the filling
    // that looks at them.
    if (c.arrange) c.arrange(*this);
    // Seven is the number of fixed tasks, so the next one made comes from the random templates.
    Record().TasksCreated = 7;
    // The first draw is an index from 0 into the templates: 3 gives "task04" and 15 gives
    // "task16". The furniture row then draws a quantity of 5, which is lowered to 1 because the
    // tree has a single amenity slot. The campaign row keeps its 3, which "_A002" with two uses
    // cannot meet.
    Engine::Random::Script(c.draws);
    Fill({});
    Engine::Random::ClearScript();
    const Tasks made = player.GetCurrentTasks();
    ASSERT_EQ(made.size(), 3u) << "no slot left empty";
    EXPECT_EQ(Record().TasksCreated, 10) << "three made, each counted once";
    if (c.taskID.empty()) {
        for (const auto& task : made)
            EXPECT_NE(task->taskID, "task15") << "replaced by another template";
        return;
    }
    // The script is written for the first task only, so the other two slots are checked no further
    // than for being filled.
    const SuperTask flat = made[0]->ConvertToSupertask();
    EXPECT_EQ(flat.taskID, c.taskID);
    // A making case has a single subject, and the ids its kind does not use are empty.
    EXPECT_EQ(flat.birdID + flat.furnitureID + flat.advertisingID, c.subject);
    EXPECT_EQ(flat.quantity, c.quantity);
    EXPECT_NE(flat.desc.find(Highlighted(std::to_string(c.quantity))), std::string::npos) << flat.desc;
}

// Draws after the template: the quantity, the VIP chance and the species (bird tasks), the subject.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskMaking,
    testing::Values(
        MakingCase{"one nest slot open: two at once, possible once a second opens",
                   {},
                   [](TaskManagerTest& test) { test.UnlockSlots(TreeSlotType::Furniture, 1); },
                   {3, 2, 0.5, 0},
                   "task04",
                   "_B001",
                   2},
        MakingCase{"no nest slot open", {}, {}, {3, 2, 0.5, 1}, "task04", "_B002", 2},
        MakingCase{
            "a furniture task asks no more pieces than the tree has slots of the kind, locked ones included",
            {},
            {},
            {12, 5, 1},
            "task13",
            "_F007",
            1},
        MakingCase{"a campaign task passes over the tutorial's and one with fewer uses left than asked",
                   {},
                   {},
                   {15, 3},
                   "task16",
                   "_A001",
                   3},
        MakingCase{"a template that cannot be made is replaced by another",
                   [](MasterData& m) { m.deliveryData.clear(); },
                   {},
                   {14},
                   "",
                   "",
                   0}),
    [](const testing::TestParamInfo<MakingCase>& row) { return "Case" + std::to_string(row.index); });

TEST_F(TaskManagerTest, AStoredTaskKeepsItsSubjectQuantityAndRewardOnlyItsTextsAreRebuilt) {
    Build(SmallContent());
    auto stored = BirdTaskFor("task01", "_B002", 7);
    stored->rewards = {{"_C004", 3}};
    stored->name = "old";
    stored->desc = "old";
    stored->quantityComplete = 2;
    // Taken before the task is moved into the list, after which stored no longer points to it.
    const std::string guid = stored->guid;
    Tasks list;
    list.push_back(std::move(stored));
    Record().TasksCreated = 9;
    Fill(std::move(list));
    const Tasks filled = player.GetCurrentTasks();
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled[0]->guid, guid);
    EXPECT_EQ(static_cast<const BirdTask&>(*filled[0]).birdID, "_B002");
    EXPECT_EQ(filled[0]->quantity, 7);
    EXPECT_EQ(filled[0]->quantityComplete, 2);
    EXPECT_EQ(filled[0]->rewards, (std::vector<QuantityTuple>{{"_C004", 3}}));
    EXPECT_EQ(filled[0]->name, "Check-ins");
    EXPECT_EQ(filled[0]->desc, "Check in " + Highlighted("7") + " " + Highlighted("Meadow Finch"));
    // Two were made for the free slots, 9 + 2 = 11. The stored task had been counted when it was
    // made and is not counted again.
    EXPECT_EQ(Record().TasksCreated, 11);
}

TEST_F(TaskManagerTest, TextsAndTaskDrops) {
    MasterData content = SmallContent();
    // The small content has "_A001" unlimited, and an unlimited campaign could complete the task
    // below.
    content.advertisingCampaignData[0].maxUses = 2;
    Build(content);
    EXPECT_EQ(
        TaskManager::ReplaceKeyWithValue("[quantityKey] of [quantityKey]", TaskManager::QuantityKey, "3"),
        Highlighted("3") + " of " + Highlighted("3"));
    EXPECT_EQ(TaskManager::ReplaceKeyWithValue("none", TaskManager::QuantityKey, "3"), "none");
    EXPECT_EQ(TaskManager::PluraliseWord("seed"), "seed") << "texts carry their own plurals";
    EXPECT_EQ(tasks.GetGenericTaskForID("task99").taskID, "") << "a blank task for an unknown id";

    // A campaign task that no campaign can complete is not made.
    Record().AdvertPurchases = {{"_A001", 1}, {"_A002", 1}};
    auto advertising = tasks.GetGenericTaskForID("task16").Clone();
    advertising->quantity = 2;
    EXPECT_EQ(tasks.DecorateTask(std::move(advertising)), nullptr);
    // An amenity task for a species without an amenity step neither.
    auto amenity = tasks.GetGenericTaskForID("task14").Clone();
    // "_B002" sleeps between its check-in and check-out and has no amenity step.
    static_cast<BirdAmenityTask&>(*amenity).birdID = "_B002";
    EXPECT_EQ(tasks.DecorateTask(std::move(amenity)), nullptr);
    // With true only species that have an amenity step are listed, with false both are.
    EXPECT_EQ(tasks.ValidSpecies(true), std::vector<std::string>{"_B001"});
    EXPECT_EQ(tasks.ValidSpecies(false), (std::vector<std::string>{"_B001", "_B002"}));
}

// --- Rewards ---------------------------------------------------------------------------------------

struct RewardCase {
    const char* name;
    std::function<void(MasterData&)> content;
    // A function and not the task itself, because gtest copies its parameters and a unique_ptr
    // cannot be copied. Each run makes its own task.
    std::function<std::unique_ptr<TaskData>()> task;
    double currencyDraw; // above 0.5 "_BC"
    std::vector<QuantityTuple> rewards;
    std::string warning;
};

class TaskRewards : public TaskManagerTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(TaskRewards, TheRewardIsWorthTheSubjectTimesQuantityAndMagnitude) {
    const RewardCase& c = GetParam();
    MasterData content = SmallContent();
    content.advertisingCampaignData[0].value = 60; // "_A001" attracts "_B001", and so "_V001"
    // Called without a check, unlike in the making cases, so each row has to supply a function.
    c.content(content);
    Build(content);
    std::unique_ptr<TaskData> task = c.task();
    // The first draw picks the item and the second the currency for what is left. With an empty
    // pool no item is drawn, and the 0 goes to the currency instead.
    Engine::Random::Script({0, c.currencyDraw});
    tasks.AddRewardToTask(*task);
    Engine::Random::ClearScript();
    EXPECT_EQ(task->rewards, c.rewards);
    if (!c.warning.empty()) {
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning));
    }
    // The script is cleared by now, so a second reward would be drawn freely. The unchanged result
    // shows that the task's own reward ends the call early.
    tasks.AddRewardToTask(*task);
    EXPECT_EQ(task->rewards, c.rewards) << "a reward once set stays";
}

// A task without a subject, whose worth is simply magnitude times quantity: 50 and 10 make 500.
// The values are captured by copy because the function runs long after this one has returned.
std::function<std::unique_ptr<TaskData>()> Plain(float magnitude, std::int32_t quantity) {
    return [=] {
        auto task = std::make_unique<TaskData>();
        task->magnitude = magnitude;
        task->quantity = quantity;
        return task;
    };
}
// The member pointer says which id field of the task class names the subject, so one helper serves
// bird, item and campaign tasks.
template <class Task>
std::function<std::unique_ptr<TaskData>()> Subject(std::string Task::*field, std::string id, float magnitude,
                                                   std::int32_t quantity) {
    return [=] {
        auto task = std::make_unique<Task>();
        (*task).*field = id;
        task->magnitude = magnitude;
        task->quantity = quantity;
        return std::unique_ptr<TaskData>(std::move(task));
    };
}
// The reward pool holds one item of the value (a seed's counts five times).
std::function<void(MasterData&)> OnlyItem(std::int32_t value, bool seed = false) {
    return [=](MasterData& m) {
        // Furniture and crafting items are cleared first, so that the pool has one possible pick
        // at most. A value of 0 leaves it without an item.
        m.furnitureData.clear();
        m.craftingData.clear();
        if (seed) {
            SeedData record = Market<SeedData>("_S001", value);
            record.perHarvest = {{"_C009", 1}};
            m.seedData = {record};
        } else if (value > 0) {
            m.craftingData = {Market<CraftingItemData>("_C004", value)};
        }
    };
}

// An item count of five or more is lowered to a multiple of five: 500 / 30 gives 16, then 15,
// which leaves 500 - 450 = 50. In "_HC" that is 50 / 10 = 5, a quarter is 1.25, rounded to 1, and
// in tens nothing remains. Counts below five are kept, as with 2 and 4, where halves round to the
// even number. Without a campaign or a market record the base of 1 still stands, so a quantity of
// 3 pays 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskRewards,
    testing::Values(
        RewardCase{"500 in items of 30: 16 lowered to 15, 50 left",
                   OnlyItem(30),
                   Plain(50, 10),
                   0.9,
                   {{"_C004", 15}, {"_BC", 50}},
                   ""},
        RewardCase{"the rest in \"_HC\" worth 10: 5, a quarter of it rounded, then tens",
                   OnlyItem(30),
                   Plain(50, 10),
                   0.1,
                   {{"_C004", 15}},
                   ""},
        RewardCase{"a seed counts five times its value",
                   OnlyItem(6, true),
                   Plain(50, 10),
                   0.9,
                   {{"_S001", 15}, {"_BC", 50}},
                   ""},
        RewardCase{"an item dearer than the value: the least \"_BC\"",
                   OnlyItem(600),
                   Plain(0.5f, 5),
                   0.9,
                   {{"_BC", 25}},
                   ""},
        RewardCase{"an item dearer than the value: the least \"_HC\"",
                   OnlyItem(600),
                   Plain(0.5f, 5),
                   0.1,
                   {{"_HC", 5}},
                   ""},
        RewardCase{"2.5 rounds to 2", OnlyItem(1), Plain(0.5f, 5), 0.1, {{"_C004", 2}}, ""},
        RewardCase{"3.5 rounds to 4", OnlyItem(1), Plain(0.5f, 7), 0.1, {{"_C004", 4}}, ""},
        // Without an item the first draw picks the currency: "_HC", 500 / 10 x 0.25 = 12.5 -> 12 -> 10.
        RewardCase{"no item to draw: the whole value in currency",
                   OnlyItem(0),
                   Plain(50, 10),
                   0.9,
                   {{"_HC", 10}},
                   ""},
        RewardCase{"a VIP's species campaign counts double: (1 + 2 x 60) x 2 x 0.5 = 121, in fives",
                   OnlyItem(1),
                   Subject(&BirdTask::birdID, "_V001", 0.5f, 2),
                   0.1,
                   {{"_C004", 120}},
                   ""},
        RewardCase{"a species no campaign attracts adds nothing",
                   OnlyItem(1),
                   Subject(&BirdTask::birdID, "_B009", 1, 3),
                   0.1,
                   {{"_C004", 3}},
                   "No campaign attracts _B009"},
        RewardCase{"a subject without a market record adds nothing",
                   OnlyItem(1),
                   Subject(&ItemTask::itemID, "_C999", 1, 4),
                   0.1,
                   {{"_C004", 4}},
                   "_C999 has no market record"},
        RewardCase{"a campaign task counts the campaign's price",
                   OnlyItem(1),
                   Subject(&AdvertisingTask::advertisingID, "_A002", 1, 1),
                   0.1,
                   {{"_C004", 60}},
                   ""}),
    [](const testing::TestParamInfo<RewardCase>& row) { return "Case" + std::to_string(row.index); });

// --- Progress --------------------------------------------------------------------------------------

TEST_F(TaskManagerTest, GuestsCountForTheTasksTheyFit) {
    Build(SmallContent());
    Tasks list;
    // The quantities are set high enough that no task completes here, so each further event would
    // still show.
    list.push_back(BirdTaskFor("task01", "_V001", 5)); // only that VIP
    list.push_back(BirdTaskFor("task01", "_B001", 5)); // the species, its VIPs too
    list.push_back(BirdTaskFor("task02", "_B001", 20));
    BirdEntity& early = Guest("_B001"); // here before the filling: subscribed by it
    Fill(std::move(list));
    FlownIn("_B001");
    FlownIn("_B002");
    BirdEntity& vip = FlownIn("_B001", "_V001", 0.5f);
    // The plain guest counts for the species alone and the VIP for both check-in tasks. "_B002"
    // fits neither, and the stars of the third task wait for a check-out.
    EXPECT_EQ(Progress(), (std::vector<std::int32_t>{1, 2, 0}));
    // This guest was registered before the filling, so its landing counts only if the filling also
    // subscribed to guests already present.
    early.OnFlownIn.Raise(early);
    EXPECT_EQ(Progress(), (std::vector<std::int32_t>{1, 3, 0}));
    vip.OnCheckOut.Raise(vip);
    EXPECT_EQ(Progress(), (std::vector<std::int32_t>{1, 3, 3})) << "a stay of happiness 0.5: three stars";

    vip.OnDestroying.Raise(vip); // gone from the registry
    // Raised on an object that still exists, so the unchanged numbers show that the subscription
    // itself was dropped.
    vip.OnFlownIn.Raise(vip);
    EXPECT_EQ(Progress(), (std::vector<std::int32_t>{1, 3, 3})) << "a guest that has left is heard no more";
}

TEST_F(TaskManagerTest, GuestsStayingAtOnceLeaveOutTheGuestCheckingOut) {
    Build(SmallContent());
    Tasks list;
    // The first and the last task share a subject but ask for 3 and 2. The same guests therefore
    // leave one open and complete the other, which shows how each takes a departure.
    list.push_back(BirdTaskFor("task04", "_B001", 3));
    list.push_back(Make<TaskData>("task07", 2));
    list.push_back(BirdTaskFor("task04", "_B001", 2));
    BirdEntity& first = Guest("_B001");
    Guest("_B002", "");
    Fill(std::move(list));
    EXPECT_EQ(Progress(), (std::vector<std::int32_t>{1, 0, 1})) << "counted from the world at the filling";
    FlownIn("_B001", "_V001");
    // The VIP is a "_B001" guest as well, so it raises both species tasks and is the one guest the
    // middle task counts.
    EXPECT_EQ(Progress(), (std::vector<std::int32_t>{2, 1, 2}));
    EXPECT_EQ(Complete(), (std::vector<bool>{false, false, true}));
    first.OnCheckOut.Raise(first);
    // The checkout lowers the open task from 2 to 1 although the guest is still registered. The
    // middle task keeps its 1, as the guest leaving is no VIP.
    EXPECT_EQ(Progress(), (std::vector<std::int32_t>{1, 1, 2})) << "the complete task stays complete";
    EXPECT_EQ(Complete(), (std::vector<bool>{false, false, true}));
}

TEST_F(TaskManagerTest, ItemsGainedCountFromTheFillingOnAndLossesNever) {
    Build(SmallContent());
    // Held before the filling, so these 100 must not count although the task asks for just 60.
    player.AddItem("_BC", 100);
    Tasks list;
    list.push_back(Make<ItemTask>("task11", 60));
    static_cast<ItemTask&>(*list[0]).itemID = "_BC";
    Fill(std::move(list));
    player.AddItem("_BC", 30);
    // An ASSERT, because the test says nothing about losses unless the removal really took place.
    ASSERT_TRUE(player.RemoveItem("_BC", 50));
    player.AddItem("_BC", 10);
    // 30 + 10 = 40: the 50 taken away in between are not subtracted.
    EXPECT_EQ(Progress().front(), 40);
}

TEST_F(TaskManagerTest, TheBestStayAndTheVisitsToTheAmenity) {
    Build(SmallContent());
    Tasks list;
    list.push_back(BirdTaskFor("task03", "_B001", 5));
    auto amenity = Make<BirdAmenityTask>("task14", 3);
    static_cast<BirdAmenityTask&>(*amenity).birdID = "_B001";
    static_cast<BirdAmenityTask&>(*amenity).amenityID = "_F007";
    list.push_back(std::move(amenity));
    list.push_back(BirdTaskFor("task06", "_B001", 3));
    Fill(std::move(list));

    BirdEntity& fair = FlownIn("_B001", "", 0.5f);
    fair.OnCheckOut.Raise(fair);
    EXPECT_EQ(Progress()[0], 3);
    BirdEntity& best = FlownIn("_B001", "", 1.0f);
    best.OnCheckOut.Raise(best);
    // The better stay replaces the earlier one: 5, not 3 + 5. Happiness 0.5 gave three stars and
    // 1.0 gives five, which meets the quantity.
    EXPECT_EQ(Progress()[0], 5);
    EXPECT_TRUE(Complete()[0]);

    BirdEntity& guest = FlownIn("_B001");
    // The step index has already moved on, so the step that ended is the one before it: 3 points
    // back to index 2, the amenity.
    guest.Instance->HappinessStep = 3; // the amenity step just ended
    guest.OnAmenityResult.Raise(guest, false);
    EXPECT_EQ(Progress()[1], 0) << "a guest not sent to the amenity has not visited it";
    guest.OnAmenityResult.Raise(guest, true);
    EXPECT_EQ(Progress()[1], 1);
    guest.Instance->HappinessStep = 2; // the feeding step
    // Index 1 wants "_C004" and not the task's "_F007", so this result is about something else
    // even though it reports success.
    guest.OnAmenityResult.Raise(guest, true);
    EXPECT_EQ(Progress()[1], 1) << "another step's item";
    guest.OnFeedResult.Raise(guest, false);
    guest.OnFeedResult.Raise(guest, true);
    EXPECT_EQ(Progress()[2], 1) << "only a served meal";
}

TEST_F(TaskManagerTest, FurnitureStandingReservationsPhotosAndNests) {
    Build(SmallContent());
    Tasks list;
    list.push_back(Make<FurnitureTask>("task13", 2));
    static_cast<FurnitureTask&>(*list[0]).furnitureID = "_F001";
    list.push_back(Make<TaskData>("task08", 10));
    auto cleaned = Make<NestTask>("task12", 3);
    static_cast<NestTask&>(*cleaned).nestID = "_F001";
    list.push_back(std::move(cleaned));
    // Placed before the filling, so the first nest is found standing. The second one, placed
    // later, has to be heard of through the furniture manager.
    FurnitureEntity& nest = Place("_F001", TreeSlotType::Furniture);
    Fill(std::move(list));
    EXPECT_EQ(Progress(), (std::vector<std::int32_t>{1, 0, 0}));
    FurnitureEntity& second = Place("_F001", TreeSlotType::Furniture);
    EXPECT_EQ(Progress()[0], 2);
    EXPECT_TRUE(Complete()[0]);
    nest.Destroy();
    EXPECT_EQ(Progress()[0], 2) << "complete for good";

    reservations.CreateReservation("_B002", 100, false);
    // The same species twice: reservations are counted one by one, not by the bird they are for.
    reservations.CreateReservation("_B002", 100, false);
    EXPECT_EQ(Progress()[1], 2);
    reservations.RemoveReservation(reservations.GetReservations().front());
    // A task that is still open follows the number of reservations down as well, unlike the
    // completed furniture task above.
    EXPECT_EQ(Progress()[1], 1);

    // Regaining the charges is what the nest task counts, once for each time it happens to its
    // kind of nest.
    second.RegainAllCharges();
    EXPECT_EQ(Progress()[2], 1);

    // A fresh furniture task: the piece being removed no longer counts.
    player.SetCurrentTasks(Tasks{});
    Tasks again;
    again.push_back(Make<FurnitureTask>("task13", 2));
    static_cast<FurnitureTask&>(*again[0]).furnitureID = "_F001";
    again.push_back(Make<BirdTask>("task05", 1));
    static_cast<BirdTask&>(*again[1]).birdID = "_B002";
    player.SetCurrentTasks(again);
    // Passes false and does not go through Fill, because the tutorial's filling works only once a
    // scene and has been used above.
    tasks.InitialiseCurrentTasks(false);
    // Only the second nest is left standing, since the first was destroyed above.
    EXPECT_EQ(Progress()[0], 1);
    second.Destroy();
    EXPECT_EQ(Progress()[0], 0);

    BirdEntity& sitter = Guest("_B002");
    BirdEntity& other = Guest("_B001");
    // A photo without any bird has no subject and must pass without counting.
    photo->OnPhotoTaken().Raise({});
    photo->OnPhotoTaken().Raise({&other, &sitter});
    EXPECT_EQ(Progress()[1], 0) << "the first bird in the photo is its subject";
    photo->OnPhotoTaken().Raise({&sitter, &other});
    EXPECT_EQ(Progress()[1], 1);
}

TEST_F(TaskManagerTest, PurchasesOfTheSubjectCount) {
    Build(SmallContent());
    Tasks list;
    list.push_back(Make<DeliveryTask>("task15", 3));
    static_cast<DeliveryTask&>(*list[0]).deliveryID = "_G001";
    list.push_back(Make<AdvertisingTask>("task16", 3));
    static_cast<AdvertisingTask&>(*list[1]).advertisingID = "_A001";
    Fill(std::move(list));
    for (const char* id : {"_G001", "_G002", "_G001"})
        deliveries.OnDeliveryPurchased.Raise(id);
    for (const char* id : {"_A002", "_A001"})
        advertising.OnAdvertisementPurchased.Raise(id, {});
    // The third slot was filled with a random task, so only the first two are compared.
    EXPECT_EQ((std::vector<std::int32_t>{Progress()[0], Progress()[1]}), (std::vector<std::int32_t>{2, 1}));
}

} // namespace

// --- The game's content ----------------------------------------------------------------------------

namespace {

TEST_F(TaskManagerTest, TheGameContentLetsEveryTaskBeNamedAndCompleted) {
    Build(GameContent());
    // Each fixed task can be completed: a campaign other than the tutorial's brings its species, whose
    // steps can all be served by then, the amenity task's species asks for that amenity, and its
    // delivery and campaign are on sale.
    const std::map<std::string, float> arrivals = FirstArrivals(master);
    for (const auto& baked : tasks.BakedTasks()) {
        const SuperTask task = baked->ConvertToSupertask();
        SCOPED_TRACE(task.taskID + " " + task.birdID);
        if (!task.birdID.empty()) {
            // Campaigns and arrivals are looked up by species, so a VIP's id is first turned into
            // the species it belongs to.
            const std::string species =
                data.IsBirdIDVIPID(task.birdID) ? data.GetVIPItemDataByID(task.birdID)->birdID : task.birdID;
            EXPECT_NE(data.GetLowestLevelAdvertisingDataForBirdID(species), nullptr);
            // The guest it asks for comes, and can be served, at the first level it can arrive at.
            const auto arrives = arrivals.find(species);
            // An ASSERT, because the iterator is dereferenced from here on.
            ASSERT_NE(arrives, arrivals.end()) << "no campaign brings " << species;
            for (const std::string& wanted : UnservableSteps(master, species, arrives->second))
                ADD_FAILURE() << species << " arrives at level " << arrives->second << " but wants "
                              << wanted;
            if (!task.amenityID.empty()) {
                EXPECT_TRUE(Obtainable(master, arrives->second).Has(task.amenityID));
                const BirdData* bird = data.GetBirdDataByID(species);
                ASSERT_NE(bird, nullptr);
                // Looks for one amenity step that wants the task's amenity. Activities and wanted
                // items are read at the same index, as the two lists run in parallel.
                bool asks = false;
                for (std::size_t step = 0; step < bird->activities.size(); ++step)
                    asks |= bird->activities[step] == BirdActivity::Amenity &&
                            bird->happinessItems[step].id == task.amenityID;
                EXPECT_TRUE(asks) << "its amenity step wants " << task.amenityID;
            }
        }
        if (!task.deliveryID.empty()) {
            EXPECT_NE(data.GetDeliveryDataByID(task.deliveryID), nullptr);
        }
        if (!task.advertisingID.empty()) {
            EXPECT_NE(data.GetAdvertisingDataByID(task.advertisingID), nullptr);
            // The tutorial's campaign is not offered for campaign tasks, so a fixed task must not
            // name it.
            EXPECT_NE(task.advertisingID, GameConstants::TUT_AD_ID);
        }
    }
    // Every species a task can name (any campaign's, a VIP's, the defaults) has a campaign for its reward.
    std::set<std::string> named = {"_B001", "_B004"}; // the defaults, "_V001"'s species
    for (const auto& campaign : data.GetAdvertisingData()) {
        for (const QuantityTuple& bird : campaign.birdsAttracted)
            named.insert(data.IsBirdIDVIPID(bird.id) ? data.GetVIPItemDataByID(bird.id)->birdID : bird.id);
    }
    for (const auto& vip : data.GetVIPData())
        named.insert(vip.birdID);
    // A task's reward is priced by a campaign that attracts its species. Without one the species
    // adds nothing to the worth, and the task would pay too little.
    for (const std::string& species : named)
        EXPECT_NE(data.GetLowestLevelAdvertisingDataForBirdID(species), nullptr) << species;

    // Each template's texts hold the keys its kind fills, and no other.
    for (const auto& generic : tasks.GenericTasks()) {
        SCOPED_TRACE(generic->taskID);
        // Name and description are joined, so a key may stand in either of them.
        const std::string text =
            localisation.GetStringByID(generic->name) + localisation.GetStringByID(generic->desc);
        // The cast also accepts classes derived from BirdTask, so a kind built on it needs the
        // bird's name in its texts too.
        const bool bird = dynamic_cast<const BirdTask*>(generic.get()) != nullptr;
        const bool item = generic->taskType != TaskType::Basic && generic->taskType != TaskType::Bird;
        EXPECT_EQ(text.find(TaskManager::BirdNameKey) != std::string::npos, bird);
        EXPECT_EQ(text.find(TaskManager::ItemNameKey) != std::string::npos, item);
        // The known keys are replaced one after the other. The tags around the new values hold no
        // square bracket, so one that remains belongs to a key nobody fills.
        std::string rest = text;
        for (const char* key : {TaskManager::QuantityKey, TaskManager::BirdNameKey, TaskManager::ItemNameKey})
            rest = TaskManager::ReplaceKeyWithValue(rest, key, "x");
        EXPECT_EQ(rest.find('['), std::string::npos) << text;
        EXPECT_EQ(text.find("KEY NOT FOUND"), std::string::npos);
    }
}

} // namespace
