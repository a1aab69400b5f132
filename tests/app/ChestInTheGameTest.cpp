// The delivery chest in the running game against the local platform service, driven by the input
// script tests/fixtures/input/chest.txt on headless frames whose game time moves the UTC clock: the two
// saved records of a world arrive at the first tick, the first chest comes up with the HUD gone while
// the second waits for it, the attention markers stay hidden while a chest shows, and after the last
// close the HUD is back with the deliveries button's mark on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "app/InputScript.h"
#include "app/InputScriptRunner.h"
#include "economy/deliveries/DeliveryButton.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "engine/io/Files.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/DeliveryItemStub.h"

namespace {

using namespace Quillmere;

class ChestInTheGame : public AppTests::GameFixture {
protected:
    // The script without its wait for the start-up, which the test makes by wall clock.
    static InputScript Script() {
        const auto text = Engine::Files::ReadText(ROOSTEL_SOURCE_DIR "/tests/fixtures/input/chest.txt");
        EXPECT_TRUE(text);
        std::string steps;
        std::size_t from = 0;
        while (text && from < text->size()) {
            std::size_t to = text->find('\n', from);
            if (to == std::string::npos) to = text->size();
            const std::string line = text->substr(from, to - from);
            if (line.rfind("wait-log", 0) != 0) steps += line + "\n";
            from = to + 1;
        }
        std::string error;
        auto script = InputScript::Parse(steps, error);
        EXPECT_TRUE(script) << error;
        return script.value_or(InputScript{});
    }
    bool HudShown() { return Main<MainMenuButtonsHUD>().IsShowing() || Main<CurrencyHUD>().IsShowing(); }
    std::vector<AttentionMarker*> Markers() {
        std::vector<AttentionMarker*> markers;
        Engine::SceneObject* parent = Main<AttentionMarkerManager>().GetSceneObject().FindChild("Markers");
        for (std::size_t i = 0; parent && i < parent->GetChildCount(); ++i) {
            if (auto* marker = parent->GetChild(i)->GetComponent<AttentionMarker>())
                markers.push_back(marker);
        }
        return markers;
    }
    std::size_t Cells(DeliveryEffect& chest) {
        Engine::SceneObject* grid = chest.GetSceneObject()
                                        .FindChild(DeliveryEffect::BackingPath)
                                        ->FindChild(DeliveryEffect::GridPath);
        std::size_t cells = 0;
        for (std::size_t i = 0; i < grid->GetChildCount(); ++i)
            cells += !grid->GetChild(i)->IsDestroyed() && grid->GetChild(i)->GetComponent<DeliveryItemStub>();
        return cells;
    }

    FramePacer pacer{false, [](FramePacer::Clock::time_point, bool) { return false; }};
};

TEST_F(ChestInTheGame, TwoWaitingDeliveriesOpenOneAfterTheOtherOverTheHiddenHud) {
    GameComposition::Options options = Unattended();
    options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DeliveriesWaiting.json";
    StartGame(options);
    Engine::Subscription running = game->OnMainSceneRunning.SubscribeScoped([&] { pacer.StartCounting(); });
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }, FramePacer::kFrameSeconds,
                         [&] { pacer.RunHeadlessFrame(); }));
    DeliveryEffect& chest = Main<DeliveryEffect>();
    Engine::SceneObject& closedChest = *chest.GetSceneObject().FindChild(DeliveryEffect::ClosedChestPath);
    ASSERT_FALSE(Markers().empty()) << "the empty slots of the world want the player";

    std::vector<std::string> seen; // at each screenshot of the script
    InputScriptRunner runner(Script(), [&](const std::string& name) {
        seen.push_back(name + (chest.IsShowing() ? ": showing" : ": idle") + (HudShown() ? ", HUD" : "") +
                       ", " + std::to_string(Cells(chest)) + " cells");
        return true;
    });
    int appearances = 0;
    bool wasShowing = false;
    bool chestWasUp = false;
    int markersShownUnderAChest = 0;
    int chestFrames = 0;
    int hudShownUnderAChest = 0;
    ASSERT_TRUE(RunUntil(
        [&] { return runner.GetState() != InputScriptRunner::State::Running; }, FramePacer::kFrameSeconds,
        [&] {
            pacer.RunHeadlessFrame();
            runner.Step();
            const bool up = closedChest.IsActiveInHierarchy();
            appearances += up && !chestWasUp;
            chestWasUp = up;
            if (chest.IsShowing() && wasShowing) {
                hudShownUnderAChest += HudShown();
                // The rig comes down to the tree while the game loads, so markers may be fading in when
                // the first chest comes up; a marker ends its quarter-second fade before it hides.
                if (++chestFrames > 18) {
                    for (AttentionMarker* marker : Markers())
                        markersShownUnderAChest += marker->CurrentState() != AttentionMarker::state_off;
                }
            }
            wasShowing = chest.IsShowing();
        }));
    ASSERT_EQ(runner.GetState(), InputScriptRunner::State::Finished) << runner.GetFailure();

    // The first record's three seeds, then the other's two items.
    EXPECT_EQ(seen, (std::vector<std::string>{"closed.png: showing, 0 cells", "open.png: showing, 1 cells",
                                              "after.png: idle, HUD, 2 cells"}));
    EXPECT_EQ(appearances, 2) << "the second chest came up after the first closed";
    EXPECT_EQ(hudShownUnderAChest, 0) << "the HUD stays away from the first chest to the last";
    EXPECT_EQ(markersShownUnderAChest, 0);
    EXPECT_TRUE(Main<MainMenuButtonsHUD>().IsShowing());
    Engine::SceneObject* shop = Main<MainMenuButtonsHUD>().GetSceneObject().FindChild("ShopButton");
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->GetComponent<DeliveryButton>(), nullptr);
    EXPECT_TRUE(shop->GetComponent<DeliveryButton>()->IsMarkShown()) << "205 held, \"_G001\" costs 40";
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

} // namespace
