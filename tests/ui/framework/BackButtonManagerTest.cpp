// The back-button stack: the highest priority that consumes the key wins, a tag is one entry, and a
// key nobody takes is logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "ui/framework/BackButtonManager.h"

namespace {

using Quillmere::BackButtonManager;

// Registers recording actions under tags and priorities and reads back which ones ran. An action
// returns true to consume the key, which ends the walk: Menu at 5 runs first and declines, Popup
// at 3 consumes, and Quit at 0 is not reached.
TEST(BackButtonManager, RunsByDescendingPriorityUntilOneConsumes) {
    TestSupport::LogCapture log;
    BackButtonManager manager;
    std::vector<std::string> ran;
    auto action = [&](std::string tag, bool consumes) {
        // The tag is copied into the returned action, because the parameter is gone by the time
        // the manager runs it; the list is shared by reference.
        return [&ran, tag, consumes] {
            ran.push_back(tag);
            return consumes;
        };
    };
    manager.AddBackButtonAction("Quit", action("Quit", true), 0);
    manager.AddBackButtonAction("Menu", action("Menu", false), 5);
    manager.AddBackButtonAction("Popup", action("Popup", true), 3);
    manager.TriggerBackButton();
    EXPECT_EQ(ran, (std::vector<std::string>{"Menu", "Popup"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Back button function found: Popup"));

    // The same tag replaces action and priority; a removed tag is gone.
    ran.clear();
    // The new priority of -1 puts Popup below Quit at 0, so Quit now consumes first. An old entry
    // left at 3 would still have run ahead of it.
    manager.AddBackButtonAction("Popup", action("Popup again", true), -1);
    manager.RemoveBackButtonAction("Menu");
    manager.TriggerBackButton();
    EXPECT_EQ(ran, (std::vector<std::string>{"Quit"}));

    ran.clear();
    manager.RemoveBackButtonAction("Quit");
    manager.RemoveBackButtonAction("Popup");
    // Removing an unknown tag is simply ignored.
    manager.RemoveBackButtonAction("never added");
    manager.TriggerBackButton();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "No valid back button action found!"));
}

TEST(BackButtonManager, AnActionMayRemoveItselfWhileItRuns) {
    BackButtonManager manager;
    int runs = 0;
    manager.AddBackButtonAction(
        "Close",
        [&] {
            ++runs;
            // The entry goes while its own action is still running, so the manager must not depend
            // on that entry after the call returns.
            manager.RemoveBackButtonAction("Close");
            return true;
        },
        1);
    manager.TriggerBackButton();
    manager.TriggerBackButton();
    EXPECT_EQ(runs, 1);
}

} // namespace
