// Tasks and prestige in the running game from the demo world (its tutorial done, so the guidance makes
// the first filling at start), with game time passed by an input script's wait on the headless frame
// clock: the fixed first tasks, guests checked in from their reservations completing the first, three
// deliveries bought a cooldown apart completing the third, a claim refilling its slot, a departure
// setting the prestige, and all of it in the world the game stores; and a debris pickup counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "core/data/DataManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/prestige/PrestigeManager.h"
#include "economy/tasks/TaskManager.h"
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
};

TEST_F(TasksInTheGame, TheFirstTasksAreCompletedClaimedAndStoredWithThePrestige) {
    GameComposition::Options options = Unattended();
    options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
    StartGame(options);
    Engine::Subscription running = game->OnMainSceneRunning.SubscribeScoped([&] { pacer.StartCounting(); });
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }, FramePacer::kFrameSeconds, [&] { Frame(); }));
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
    GameComposition::Options options = Unattended();
    options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
    StartGame(options);
    Engine::Subscription running = game->OnMainSceneRunning.SubscribeScoped([&] { pacer.StartCounting(); });
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }, FramePacer::kFrameSeconds, [&] { Frame(); }));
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

} // namespace
