// Tasks and prestige in the running game from the demo world (its tutorial done, so the guidance makes
// the first filling at start), with game time passed by an input script's wait on the headless frame
// clock: the fixed first tasks, guests checked in from their reservations completing the first, three
// deliveries bought a cooldown apart completing the third, a claim refilling its slot, a departure
// setting the prestige, and all of it in the world the game stores; a debris pickup counted; and every
// kind of task advanced by something the running game does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "core/data/DataManager.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/prestige/PrestigeManager.h"
#include "economy/tasks/TaskManager.h"
#include "platform/VideoPlayer.h"
#include "ui/framework/VideoAdManager.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/DebrisSlotEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;

class TasksInTheGame : public AppTests::GameFixture {
protected:
    void Frame() { pacer.RunHeadlessFrame(); }
    // The demo world loaded, on the pacer's headless frames, its game clock counting from the main scene.
    void StartDemoWorld() {
        GameComposition::Options options = Unattended();
        options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
        StartGame(options);
        running = game->OnMainSceneRunning.SubscribeScoped([this] { pacer.StartCounting(); });
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }, FramePacer::kFrameSeconds, [&] { Frame(); }));
    }
    void Wait(int seconds) { WaitGameSeconds(pacer, seconds); }
    // "taskID subject quantityComplete/quantity", a "+" when complete.
    static std::vector<std::string> Summary(const std::vector<SuperTask>& tasks) {
        std::vector<std::string> lines;
        for (const SuperTask& task : tasks) {
            lines.push_back(task.taskID + " " + task.birdID + task.deliveryID + task.advertisingID + " " +
                            std::to_string(task.quantityComplete) + "/" + std::to_string(task.quantity) +
                            (task.complete ? "+" : ""));
        }
        return lines;
    }
    std::vector<std::string> Current() { return Summary(World().GetPlayerInstance().CurrentTasks); }
    // A guest of the species taken from a reservation into the nest, as the check-in row does.
    void CheckIn(const std::string& species, FurnitureEntity& nest) {
        ReservationManager& reservations = Main<ReservationManager>();
        ReservationManager::Reservation reservation = reservations.CreateReservation(species, 600, false);
        ASSERT_TRUE(reservation);
        ASSERT_TRUE(reservations.RemoveReservation(reservation));
        Main<BirdEntityManager>().CreateBirdInWorldFromInstance(
            std::make_shared<BirdInstance>(reservation->birdInstance), nest);
    }
    static bool Lowered(const std::string& text, const char* part) {
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return lower.find(part) != std::string::npos;
    }

    FramePacer pacer{false, [](FramePacer::Clock::time_point, bool) { return false; }};
    Engine::Subscription running;
};

TEST_F(TasksInTheGame, TheFirstTasksAreCompletedClaimedAndStoredWithThePrestige) {
    ASSERT_NO_FATAL_FAILURE(StartDemoWorld());
    PrestigeManager& prestige = Main<PrestigeManager>();
    EXPECT_EQ(prestige.Prestige(), 0.0f);
    EXPECT_EQ(Current(),
              (std::vector<std::string>{"task01 _B001 0/3", "task01 _B002 0/5", "task15 _G001 0/3"}));
    for (const SuperTask& task : World().GetPlayerInstance().CurrentTasks) {
        EXPECT_FALSE(task.name.empty());
        EXPECT_EQ(task.desc.find("Key]"), std::string::npos) << task.desc;
    }

    FurnitureEntity* nest =
        Main<FurnitureEntityManager>().GetFurniture("5c1f0a6e-0001-4d2b-9a51-3f6f2b7c0001");
    ASSERT_NE(nest, nullptr);
    for (int guest = 0; guest < 3; ++guest)
        CheckIn("_B001", *nest);
    EXPECT_EQ(Current()[0], "task01 _B001 0/3") << "counted as they land";
    Wait(7); // the flights in
    EXPECT_EQ(Current()[0], "task01 _B001 3/3+");

    PlayerManager& player = Main<PlayerManager>();
    player.AddItem("_BC", 200);
    auto& deliveries = Main<Managers::DeliveryManager>();
    for (int bought = 0; bought < 3; ++bought) {
        if (bought > 0) Wait(302); // the cooldown
        deliveries.BeginDelivery("_G001");
    }
    EXPECT_EQ(Current()[2], "task15 _G001 3/3+");

    // The task menu's row pays, reports the claim, and the menu refills the slot.
    const SuperTask claimed = World().GetPlayerInstance().CurrentTasks[2];
    const std::int32_t held = player.GetItemQuant("_C004");
    for (const QuantityTuple& reward : claimed.rewards)
        player.AddItem(reward);
    auto& tasks = Main<TaskManager>();
    tasks.HandleTaskClaimed(claimed.guid);
    tasks.InitialiseCurrentTasks(false);
    EXPECT_EQ(player.GetItemQuant("_C004"), held + 10);
    EXPECT_EQ(Current(),
              (std::vector<std::string>{"task01 _B001 3/3+", "task01 _B002 0/5", "task16 _A002 0/3"}));
    EXPECT_EQ(World().GetPlayerInstance().TasksCreated, 4);

    // The demo world's VIP, back from the bath, checks out and flies away.
    BirdEntity* vip = nullptr;
    for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds()) {
        if (bird->Instance->VIPID == "_V001") vip = bird;
    }
    ASSERT_NE(vip, nullptr);
    int changes = 0;
    prestige.OnPrestigeChanged.Subscribe([&] { ++changes; });
    vip->SkipCurrentHappinessTask(true);
    Wait(6);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(prestige.Prestige(), 1.0f);

    Wait(31); // the save loop
    const std::string text = ReadFile(folder.Path() / "data" / "WorldInstance.json");
    ASSERT_FALSE(text.empty()) << "the save loop never stored the world";
    const auto stored = Engine::Json::FromJson<WorldInstance>(text);
    EXPECT_EQ(Summary(stored->PlayerInstance.CurrentTasks), Current());
    EXPECT_EQ(stored->PlayerInstance.TasksCreated, 4);
    EXPECT_EQ(stored->PlayerInstance.GuestSatisfactions, std::vector<float>{1.0f});
    for (Engine::LogLevel level : {Engine::LogLevel::Warning, Engine::LogLevel::Error}) {
        for (const std::string& line : log.Messages(level)) {
            EXPECT_FALSE(Lowered(line, "task") || Lowered(line, "prestige")) << line;
        }
    }
}

// Debris slots are counted from the filling on: a stored debris task, refilled, counts a pickup tapped.
TEST_F(TasksInTheGame, ADebrisPickupCollectedCountsForTheDebrisTask) {
    ASSERT_NO_FATAL_FAILURE(StartDemoWorld());
    auto& tasks = Main<TaskManager>();
    TaskManager::Tasks stored;
    stored.push_back(tasks.GetGenericTaskForID("task09").Clone());
    stored.back()->quantity = 5;
    Main<PlayerManager>().SetCurrentTasks(stored);
    tasks.InitialiseCurrentTasks(false);
    ASSERT_EQ(Current().front(), "task09  0/5");

    DebrisSlotEntity* pickup = nullptr;
    const int period = static_cast<int>(Main<DataManager>().GetMiscData().EventSpawnFrequency);
    for (int second = 0; second < period + 10 && !pickup; ++second) {
        Wait(1);
        for (DebrisSlotEntity* slot : Main<EventSpawnManager>().GetDebrisSlots()) {
            if (slot->IsCollectable()) pickup = slot;
        }
    }
    ASSERT_NE(pickup, nullptr) << "no debris came";
    TapWorldObject(*pickup->Model());
    EXPECT_EQ(Current().front(), "task09  1/5");
}

// Every template's progress has a source in the running game: each kind of task is stored at once, with
// a target out of reach, and the world's own objects do what a player would (a check-in, a checkout, a
// meal served, a skipped amenity visit, a photo, a debris pickup, a rewarded video, a gain, a cleaned
// nest, a purchase of each kind, a removed piece); every kind then shows progress.
TEST_F(TasksInTheGame, EveryKindOfTaskAdvancesFromWhatTheRunningGameDoes) {
    ASSERT_NO_FATAL_FAILURE(StartDemoWorld());
    auto& tasks = Main<TaskManager>();
    ASSERT_TRUE(tasks.CurrentTasksInitialised()) << "the demo's tutorial is done: its tasks count";

    // Subjects the demo world holds: its VIP ("_V001") about to check out, a kingfisher ("_B016") at
    // its meal of "_C003" before a visit to "_F010", the dirty nest "_F002".
    const std::map<std::string, std::function<void(TaskData&)>> subjects = {
        {"task01", [](TaskData& t) { static_cast<BirdTask&>(t).birdID = "_B001"; }},
        {"task02", [](TaskData& t) { static_cast<BirdTask&>(t).birdID = "_V001"; }},
        {"task03", [](TaskData& t) { static_cast<BirdTask&>(t).birdID = "_V001"; }},
        {"task04", [](TaskData& t) { static_cast<BirdTask&>(t).birdID = "_B001"; }},
        {"task05", [](TaskData&) {}}, // one for each species in the picture, below
        {"task06", [](TaskData& t) { static_cast<BirdTask&>(t).birdID = "_B016"; }},
        {"task07", [](TaskData&) {}},
        {"task08", [](TaskData&) {}},
        {"task09", [](TaskData&) {}},
        {"task10", [](TaskData&) {}},
        {"task11", [](TaskData& t) { static_cast<ItemTask&>(t).itemID = "_C003"; }},
        {"task12", [](TaskData& t) { static_cast<NestTask&>(t).nestID = "_F002"; }},
        {"task13", [](TaskData& t) { static_cast<FurnitureTask&>(t).furnitureID = "_F001"; }},
        {"task14",
         [](TaskData& t) {
             static_cast<BirdAmenityTask&>(t).birdID = "_B016";
             static_cast<BirdAmenityTask&>(t).amenityID = "_F010";
         }},
        {"task15", [](TaskData& t) { static_cast<DeliveryTask&>(t).deliveryID = "_G001"; }},
        {"task16", [](TaskData& t) { static_cast<AdvertisingTask&>(t).advertisingID = "_A001"; }},
    };
    std::set<std::string> kinds;
    TaskManager::Tasks stored;
    for (const auto& generic : tasks.GenericTasks()) {
        kinds.insert(generic->taskID);
        ASSERT_TRUE(subjects.contains(generic->taskID)) << generic->taskID << " has no source here";
        if (generic->taskID == "task05") continue;
        stored.push_back(generic->Clone());
        subjects.at(generic->taskID)(*stored.back());
    }
    for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds()) {
        stored.push_back(tasks.GetGenericTaskForID("task05").Clone());
        static_cast<BirdTask&>(*stored.back()).birdID = bird->DataID();
    }
    for (auto& task : stored)
        task->quantity = 1000;
    auto& player = Main<PlayerManager>();
    player.SetCurrentTasks(stored);

    player.AddItem("_BC", 1000);
    player.AddItem("_HC", 100);
    BirdEntity* kingfisher = nullptr;
    BirdEntity* vip = nullptr;
    for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds()) {
        if (bird->DataID() == "_B016") kingfisher = bird;
        if (bird->Instance->VIPID == "_V001") vip = bird;
    }
    ASSERT_NE(kingfisher, nullptr);
    ASSERT_NE(vip, nullptr);

    // What has shown progress so far: the recounts (guests, VIPs, furniture standing) fall again.
    std::set<std::string> advanced;
    auto note = [&] {
        for (const SuperTask& task : World().GetPlayerInstance().CurrentTasks) {
            if (task.quantityComplete > 0) advanced.insert(task.taskID);
        }
    };

    // A photo of the tree, through the photo mode's shutter.
    auto& camera = Main<PhotoCameraMenu>();
    camera.OpenMenu();
    Wait(1);
    camera.DebugTakePhoto();
    Wait(1);
    camera.CloseMenu();
    Wait(1);
    note();

    // A debris pickup tapped.
    DebrisSlotEntity* debris = Main<EventSpawnManager>().GetDebrisSlots().front();
    debris->EnableEntity({"_BC", 5}, true);
    Frame();
    ASSERT_TRUE(debris->IsCollectable());
    TapWorldObject(*debris->Model());
    note();

    // A check-in (recounting the guests and VIPs staying and the reservations held), a meal, an amenity
    // step skipped after a hurry, and the VIP's checkout.
    FurnitureEntity* nest =
        Main<FurnitureEntityManager>().GetFurniture("5c1f0a6e-0001-4d2b-9a51-3f6f2b7c0001");
    ASSERT_NE(nest, nullptr);
    CheckIn("_B001", *nest);
    Main<ReservationManager>().CreateReservation("_B002", 600, false);
    Wait(7);
    note();
    player.AddItem("_C003", 2); // also a gain of the item
    ASSERT_TRUE(kingfisher->DoCurrentHappinessTask());
    Frame();
    kingfisher->Hurry();
    Frame();
    kingfisher->SkipCurrentHappinessTask(true);
    Frame();
    vip->SkipCurrentHappinessTask(true);
    Wait(6);
    note();

    // A rewarded video watched to its end: the desktop's sandbox plays one without credentials.
    auto& videos = Main<VideoAdManager>();
    videos.RequestVideo();
    ASSERT_TRUE(RunUntil([&] { return Main<Tarnwick::VideoPlayer>().IsVideoAvailable(); },
                         FramePacer::kFrameSeconds, [&] { Frame(); }))
        << "no rewarded video became available";
    bool watched = false;
    videos.ShowVideo([&] { watched = true; });
    ASSERT_TRUE(RunUntil([&] { return watched; }, FramePacer::kFrameSeconds, [&] { Frame(); }));
    note();

    // The dirty nest cleaned, then taken away (recounting the "_F001" standing); a delivery and a
    // campaign bought.
    FurnitureEntity* dirty =
        Main<FurnitureEntityManager>().GetFurniture("5c1f0a6e-0002-4d2b-9a51-3f6f2b7c0002");
    ASSERT_NE(dirty, nullptr);
    dirty->GainCharges(4);
    Main<FurnitureEntityManager>().RemoveFurnitureFromWorld(dirty->Instance->InstanceID);
    Main<Managers::DeliveryManager>().BeginDelivery("_G001");
    EXPECT_FALSE(Main<Managers::AdvertisingManager>().BuyAdvertisement("_A001").empty());
    Frame();
    note();
    EXPECT_EQ(advanced, kinds);
}

} // namespace
