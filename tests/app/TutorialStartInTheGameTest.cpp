// The tutorial's first steps in the running game against the local platform service, driven by the
// input script tests/fixtures/input/tutorial-start.txt: a new player sows, harvests, is paid the first
// nest and places it, and the steps follow each other in the log; a second launch takes the open step
// up again without completing or paying anything twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/InputScript.h"
#include "app/InputScriptRunner.h"
#include "economy/player/PlayerManager.h"
#include "engine/io/Files.h"
#include "tutorial/TutorialManager.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;
using Strings = std::vector<std::string>;

class TutorialStartInTheGame : public AppTests::GameFixture {
protected:
    static InputScript Script(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        return script.value_or(InputScript{});
    }
    // The tutorial's lines of the log from line `from` on.
    Strings StepLines(std::size_t from = 0) const {
        Strings lines;
        const auto messages = log.Messages(Engine::LogLevel::Info);
        for (std::size_t i = from; i < messages.size(); ++i)
            if (messages[i].rfind("Tutorial step ", 0) == 0) lines.push_back(messages[i]);
        return lines;
    }
    int NestsPlaced() {
        const auto& pieces = World().GetFurnitureInstances();
        return static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                              [](const auto& piece) { return piece->DataID == "_F001"; }));
    }
};

// The seed and nest menus list no buttons of the seeds and nests held yet, so the script's taps on
// "_S001_NAME" and "_F001_NAME" find nothing until those menus are built.
TEST_F(TutorialStartInTheGame, DISABLED_ANewPlayerSowsHarvestsAndPlacesTheFirstNest) {
    const auto text = Engine::Files::ReadText(ROOSTEL_SOURCE_DIR "/tests/fixtures/input/tutorial-start.txt");
    ASSERT_TRUE(text);
    StartGame(GameComposition::Options{});
    InputScriptRunner runner(Script(*text), [](const std::string&) { return true; });
    ASSERT_EQ(RunScript(runner), InputScriptRunner::State::Finished) << runner.GetFailure();
    EXPECT_EQ(StepLines(), (Strings{"Tutorial step _U001 activated", "Tutorial step _U001 completed",
                                    "Tutorial step _U002 activated", "Tutorial step _U002 completed",
                                    "Tutorial step _U003 activated", "Tutorial step _U003 completed",
                                    "Tutorial step _U004 activated", "Tutorial step _U004 completed",
                                    "Tutorial step _U005 activated"}));
    EXPECT_EQ(World().GetPlayerInstance().CompletedTutorialSteps,
              (Strings{"_U001", "_U002", "_U003", "_U004"}));
    EXPECT_EQ(NestsPlaced(), 1);
    EXPECT_EQ(Main<PlayerManager>().GetItemQuant("_F001"), 0) << "the nest paid is the one placed";

    ASSERT_TRUE(RunUntil(
        [&] {
            const auto stored = StoredWorld();
            return stored && stored->PlayerInstance.CompletedTutorialSteps.size() == 4;
        },
        0.5f))
        << "the save loop never stored the steps";
    const std::size_t before = log.Messages(Engine::LogLevel::Info).size();
    StartGame(GameComposition::Options{});
    InputScriptRunner again(Script("wait-log Tutorial step _U005 activated\n"), nullptr);
    ASSERT_EQ(RunScript(again), InputScriptRunner::State::Finished) << again.GetFailure();
    EXPECT_EQ(StepLines(before), Strings{"Tutorial step _U005 activated"}) << "nothing completed again";
    ASSERT_NE(Main<TutorialManager>().GetActiveTutorialByID("_U005"), nullptr);
    EXPECT_EQ(NestsPlaced(), 1);
    EXPECT_EQ(Main<PlayerManager>().GetItemQuant("_F001"), 0) << "the harvest's nest paid once";
}

} // namespace
