// The bar's tasks button in the running game from the demo world: its mark hidden while no task is
// complete, shown once guests checked in complete the first task, hidden again when that task is
// claimed and the refilled list holds no complete one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "economy/tasks/TaskManager.h"
#include "engine/scene/SceneRegistry.h"
#include "ui/hud/TaskMenuButton.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;

class TaskMenuButtonInTheGame : public AppTests::GameFixture {
protected:
    void Frame() { pacer.RunHeadlessFrame(); }

    FramePacer pacer{false, [](FramePacer::Clock::time_point, bool) { return false; }};
};

TEST_F(TaskMenuButtonInTheGame, TheMarkShowsWhileACompletedTaskWaitsForItsClaim) {
    GameComposition::Options options = Unattended();
    options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
    StartGame(options);
    Engine::Subscription running = game->OnMainSceneRunning.SubscribeScoped([&] { pacer.StartCounting(); });
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }, FramePacer::kFrameSeconds, [&] { Frame(); }));
    const std::vector<TaskMenuButton*> buttons =
        Engine::SceneRegistry::Instance().FindComponentsInAllScenes<TaskMenuButton>();
    ASSERT_EQ(buttons.size(), 1u);
    TaskMenuButton& button = *buttons.front();
    ASSERT_EQ(button.GetSceneObject().GetName(), "TaskMenuButton");
    ASSERT_NE(button.ExclamationImage(), nullptr);
    EXPECT_FALSE(button.IsMarkShown()) << "the demo world's tasks are under way";

    // The first task: three guests of its species checked in from their reservations.
    FurnitureEntity* nest =
        Main<FurnitureEntityManager>().GetFurniture("5c1f0a6e-0001-4d2b-9a51-3f6f2b7c0001");
    ASSERT_NE(nest, nullptr);
    ReservationManager& reservations = Main<ReservationManager>();
    for (int guest = 0; guest < 3; ++guest) {
        ReservationManager::Reservation reservation = reservations.CreateReservation("_B001", 600, false);
        ASSERT_TRUE(reservation);
        ASSERT_TRUE(reservations.RemoveReservation(reservation));
        Main<BirdEntityManager>().CreateBirdInWorldFromInstance(
            std::make_shared<BirdInstance>(reservation->birdInstance), *nest);
    }
    EXPECT_FALSE(button.IsMarkShown()) << "counted as they land";
    WaitGameSeconds(pacer, 7);
    const PlayerInstance& player = World().GetPlayerInstance();
    ASSERT_TRUE(player.CurrentTasks[0].complete);
    EXPECT_TRUE(button.IsMarkShown());

    auto& tasks = Main<TaskManager>();
    const std::string claimed = player.CurrentTasks[0].guid;
    tasks.HandleTaskClaimed(claimed);
    tasks.InitialiseCurrentTasks(false);
    for (const SuperTask& task : player.CurrentTasks)
        ASSERT_FALSE(task.complete) << task.taskID;
    EXPECT_FALSE(button.IsMarkShown());
}

} // namespace
