// The store menus in the running game against the local platform service, tapped through the input
// queue. From the stores world (tests/fixtures/input/stores.txt on headless frames): a delivery bought
// from its information panel pays its price, opens its chest, closes the shop and cools down; the
// delivery task it completed is claimed in the task menu, which shows three rows again; a nest is
// crafted with components bought for its price; the cash shop lists its offers. In a logged-in game a
// coin pack bought in the cash shop through the sandbox store is credited once, under one purchase popup.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "app/InputScript.h"
#include "app/InputScriptRunner.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/device/DesktopSandboxStore.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Text.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/MainMenu.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"
#include "ui/screens/PurchaseSuccessfulPanel.h"

namespace {

using namespace Quillmere;

// The tests drive the game as a player would: a script of taps, keys and waits is parsed by Script
// and played by Run, one step after each frame. Results are read from the managers and menus,
// either after the script has finished or, where a menu is gone by then, in the callback that
// receives each screenshot's name.
class StoresInTheGame : public AppTests::GameFixture {
protected:
    // A script's text, without its wait for the start-up, which the test makes itself.
    static InputScript Script(const std::string& text) {
        std::string steps;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t to = text.find('\n', from);
            // A last line without a newline is still taken: `to` becomes the text's size, and
            // `from` then passes it and ends the loop.
            if (to == std::string::npos) to = text.size();
            const std::string line = text.substr(from, to - from);
            // rfind with position 0 matches only at the start of the line, so other log waits stay
            // in the script.
            if (line.rfind("wait-log GameLoaded", 0) != 0) steps += line + "\n";
            from = to + 1;
        }
        std::string error;
        auto script = InputScript::Parse(steps, error);
        EXPECT_TRUE(script) << error;
        // A script that does not parse fails the test through the expectation above, and the empty
        // script lets the caller go on without reading an empty optional.
        return script.value_or(InputScript{});
    }
    InputScriptRunner::State Run(InputScriptRunner& runner) {
        RunUntil([&] { return runner.GetState() != InputScriptRunner::State::Running; },
                 FramePacer::kFrameSeconds,
                 [&] {
                     // The frame comes before the step, so each step acts on a scene that has
                     // already taken in the one before.
                     pacer.RunHeadlessFrame();
                     runner.Step();
                 });
        // The waiting may also end with the script still running, so callers compare the state
        // with Finished and print the runner's failure.
        return runner.GetState();
    }
    int Held(const std::string& id) { return Main<PlayerManager>().GetItemQuant(id); }
    static std::string TextAt(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* part = root.FindChild(path);
        auto* text = part ? part->GetComponent<Engine::Text>() : nullptr;
        // Both a missing part and a part without a text give a message with the path, where a null
        // would end the run.
        return text ? text->GetText() : "(no text at " + path + ")";
    }

    FramePacer pacer{false, [](FramePacer::Clock::time_point, bool) { return false; }};
};

TEST_F(StoresInTheGame, ADeliveryATaskClaimAndACraftFromTheBar) {
    ASSERT_TRUE(StartLoadedFrom("StoresWorld"));
    const auto text = Engine::Files::ReadText(ROOSTEL_SOURCE_DIR "/tests/fixtures/input/stores.txt");
    ASSERT_TRUE(text);
    std::map<std::string, std::vector<std::string>> seen; // what each screenshot shows
    std::map<std::string, int> coins;
    // Called at each screenshot with its name. What the menu shows is written down as strings at
    // that moment, since later steps close it or change it; the checks then run once the script is
    // through.
    InputScriptRunner runner(Script(*text), [&](const std::string& name) {
        // Coins are noted for every name, including hud, cashshop and after, which have no branch
        // below. The price of each purchase can so be read as a difference between two
        // screenshots.
        coins[name] = Held("_BC");
        std::vector<std::string>& shown = seen[name];
        if (name == "deliveries.png") {
            for (const auto& row : Main<DeliveryMenuRefactor>().DeliveryStubs())
                if (row)
                    shown.push_back(row->GetSceneObject().GetName() + " " +
                                    TextAt(row->GetSceneObject(), DeliveryStub::CostTextPath));
        } else if (name == "delivery-panel.png") {
            auto& panel = Main<DeliveryInformationPanel>();
            shown.push_back(panel.Showing() ? "showing " + panel.DeliveryID : "hidden");
        } else if (name == "tasks.png" || name == "tasks-claimed.png") {
            for (const auto& row : Main<TaskMenu>().TaskStubs())
                if (row)
                    shown.push_back(row->taskData().taskID + (row->taskData().complete ? " complete" : ""));
        } else if (name == "crafting.png") {
            for (const auto& card : Main<CraftingMenuRefactor>().CraftingStubs())
                if (card) shown.push_back(card->ItemID);
        } else if (name == "craft-panel.png") {
            auto& panel = Main<CraftingInformationPanel>();
            shown.push_back(panel.ItemID + " for " + std::to_string(panel.MissingPrice()));
        }
        return true;
    });
    // Taken before the script runs, so the reward is checked as a gain of 10 and not as a fixed
    // total.
    const int rewardsBefore = Held("_C004");
    ASSERT_EQ(Run(runner), InputScriptRunner::State::Finished) << runner.GetFailure();

    EXPECT_EQ(coins["hud.png"], 500);
    EXPECT_EQ(seen["deliveries.png"],
              (std::vector<std::string>{"_G001 <sprite index=3> 40", "_G002 <sprite index=3> 60",
                                        "_G003 <sprite index=3> 120"}));
    EXPECT_EQ(seen["delivery-panel.png"], std::vector<std::string>{"showing _G001"});
    // 500 - 40 = 460, the cost shown on the row of _G001.
    EXPECT_EQ(coins["tasks.png"], 460) << "the delivery's price";
    EXPECT_GT(Main<Managers::DeliveryManager>().GetDeliveryTimeRemaining("_G001"), 0) << "cooling down";
    EXPECT_EQ(seen["tasks.png"], (std::vector<std::string>{"task01", "task15 complete", "task01"}));
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(seen["tasks-claimed.png"].size(), 3u) << "the claimed task replaced";
    EXPECT_EQ(seen["tasks-claimed.png"][0], "task01");
    EXPECT_NE(seen["tasks-claimed.png"][2], "task15 complete");
    EXPECT_EQ(Held("_C004"), rewardsBefore + 10) << "the delivery task's reward";
    EXPECT_EQ(seen["crafting.png"], (std::vector<std::string>{"_F001", "_F002", "_F003"}));
    EXPECT_EQ(seen["craft-panel.png"], std::vector<std::string>{"_F002 for 38"});
    // 460 - 38 = 422: the price the crafting panel showed is the amount taken, and the claim in
    // between cost no coins.
    EXPECT_EQ(coins["cashshop.png"], 422) << "the missing components' price";
    EXPECT_EQ(Held("_F002"), 1);
    // With one nest held and no rope left over, the purchase covered just what the craft used.
    EXPECT_EQ(Held("_C010"), 0) << "the bought components went into the craft";
    EXPECT_EQ(coins["after.png"], 422);
    EXPECT_FALSE(Main<CashShopMenu>().IsOpen()) << "the tap beside it closed the shop";
}

TEST_F(StoresInTheGame, ACoinPackBoughtInTheCashShopIsCreditedOnceUnderOnePopup) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    CloseWelcome(); // a new player's first popup
    ShopManager& shop = Main<ShopManager>();
    // The store starts on its own time after the game has loaded, so the test waits for it before
    // any purchase is tried.
    ASSERT_TRUE(RunUntil([&] { return shop.PurchasingAvailable(); })) << "the sandbox store did not start";
    auto& popup = Main<PurchaseSuccessfulPanel>();
    int shown = 0;
    // Counts each time the popup comes up. Looking only at whether it is showing could not tell
    // one appearance from two.
    Engine::Subscription showing = popup.OnShowing().SubscribeScoped([&] { ++shown; });
    // This game starts with a new player and not from the stores world, where the other tests
    // switch menus without enabling them first.
    Main<MainMenu>().EnableMenu(Menu::CashShop, true);
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::CashShop));
    const int before = Held("_BC");

    // The purchase is confirmed with a second tap. The script then waits for the completion in the
    // log, and for a moment more, so that the coins and the popup are there when they are checked.
    InputScriptRunner runner(Script("wait 1\ntap CS003/Border/PurchaseButton\ntap AcceptButton\n"
                                    "wait-log Purchase Completed\nwait 1.5\n"),
                             nullptr);
    ASSERT_EQ(Run(runner), InputScriptRunner::State::Finished) << runner.GetFailure();
    EXPECT_EQ(Held("_BC"), before + 500);
    EXPECT_TRUE(popup.Showing());
    // Raised by hand for the same offer while the popup is up: it must neither show the popup
    // again nor add another 500 coins.
    shop.OnPurchaseComplete.Raise("CS003"); // a second completion while it shows
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Held("_BC"), before + 500) << "credited once";
}

TEST_F(StoresInTheGame, TheBackKeyOverAnOpenMenuAsksToLeaveAndNoKeepsTheMenu) {
    ASSERT_TRUE(StartLoadedFrom("StoresWorld"));
    // Looks through all scenes for a popup that is showing, because an existing popup object may
    // be hidden.
    auto question = [] {
        for (GenericPopup* popup :
             Engine::SceneRegistry::Instance().FindComponentsInAllScenes<GenericPopup>())
            if (popup->Showing()) return true;
        return false;
    };
    // Two scripts are used so that the state between them can be checked: first the question over
    // the open shop, then the shop once the question has been declined.
    InputScriptRunner open(Script("tap ShopButton\nwait 1\nback\nwait 1.5\n"), nullptr);
    ASSERT_EQ(Run(open), InputScriptRunner::State::Finished) << open.GetFailure();
    EXPECT_TRUE(question()) << "the quit question over the menu";
    EXPECT_TRUE(Main<DeliveryMenuRefactor>().IsOpen());
    InputScriptRunner no(Script("tap CancelButton\nwait 1.5\n"), nullptr);
    ASSERT_EQ(Run(no), InputScriptRunner::State::Finished) << no.GetFailure();
    EXPECT_FALSE(question());
    // The menu is checked before and after the answer, so neither the back key nor the refusal may
    // close it.
    EXPECT_TRUE(Main<DeliveryMenuRefactor>().IsOpen()) << "No leaves the menu open";
}

} // namespace
