// The level-up popup in the whole game, driven as a script drives it: the debug grid's experience
// button in a debug build (its section far down the settings list) raises the demo player to level 4,
// whose popup lists the level's four unlocks in one row and its rewards, paid at the rise.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/InputScriptRunner.h"
#include "core/startup/GlobalSettings.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneRegistry.h"
#include "ui/framework/LevelUpStub.h"
#include "ui/screens/LevelUpPanel.h"

namespace {

using namespace Quillmere;

class LevelUpInTheGame : public AppTests::GameFixture {
protected:
    InputScriptRunner::State Run(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        InputScriptRunner runner(script.value_or(InputScript{}), nullptr);
        const InputScriptRunner::State state = RunScript(runner);
        EXPECT_EQ(state, InputScriptRunner::State::Finished) << runner.GetFailure();
        return state;
    }
    // The item ids of a row's entries, in order.
    static std::vector<std::string> Entries(LevelUpPanel& panel, const char* path) {
        std::vector<std::string> ids;
        Engine::SceneObject* row = panel.GetSceneObject().FindChild(path);
        for (std::size_t i = 0; row && i < row->GetChildCount(); ++i)
            if (!row->GetChild(i)->IsDestroyed())
                ids.push_back(row->GetChild(i)->GetComponent<LevelUpStub>()->ItemID());
        return ids;
    }
};

TEST_F(LevelUpInTheGame, TheDebugGridsExperienceButtonShowsLevelFourAndPaysItsRewardsAtTheRise) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    game->Project().Resolve<GlobalSettings>().ForceDebugBuild = true;
    PlayerManager& player = Main<PlayerManager>();
    const int coins = player.GetItemQuant("_BC");

    Run("tap SettingsButton\nwait 1\ntap ButtonGrid/017\nwait 2\n");
    EXPECT_EQ(player.GetItemQuant("_BC"), coins + 125);
    auto* panel = Engine::SceneRegistry::Instance().FindFirstComponent<LevelUpPanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->Showing());
    EXPECT_EQ(panel->GetSceneObject().GetName(), "LevelUpDialogPanel");
    EXPECT_EQ(panel->CurrentLevel(), 4);
    EXPECT_EQ(Entries(*panel, LevelUpPanel::FirstRowPath),
              (std::vector<std::string>{"_F003", "_F010", "_A005", "_I_slot_plantIcon"}));
    EXPECT_TRUE(Entries(*panel, LevelUpPanel::SecondRowPath).empty());
    EXPECT_EQ(Entries(*panel, LevelUpPanel::RewardRowPath), (std::vector<std::string>{"_BC", "_X020"}));

    Run("tap LevelUpDialogPanel/CloseButton\nwait 1.5\ntap Blocker\nwait 1\n");
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(player.GetItemQuant("_BC"), coins + 125) << "closing pays nothing more";
}

} // namespace
