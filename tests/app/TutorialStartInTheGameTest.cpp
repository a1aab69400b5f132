// The tutorial's first steps in the running game against the local platform service, driven by the
// input script tests/fixtures/input/tutorial-start.txt: a new player sows, harvests, is paid the first
// nest and places it, and the steps follow each other in the log; a second launch takes the open step
// up again without completing or paying anything twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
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
    // The script file split at its first tap: the log lines the start-up waits for, and the rest.
    static std::pair<Strings, std::string> StartUpAndSteps(const std::string& text) {
        Strings startUp;
        std::string steps;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t to = text.find('\n', from);
            if (to == std::string::npos) to = text.size();
            const std::string line = text.substr(from, to - from);
            if (steps.empty() && line.rfind("wait-log ", 0) == 0)
                startUp.push_back(line.substr(9));
            else if (!line.empty() && line[0] != '#')
                steps += line + "\n";
            from = to + 1;
        }
        return {startUp, steps};
    }
    // A launch run until it has loaded, its frames moving the UTC clock from the main scene on, as a
    // headless run's do.
    void Launch(int times) {
        StartGame();
        pacer.emplace(false, [](FramePacer::Clock::time_point, bool) { return false; });
        running = game->OnMainSceneRunning.SubscribeScoped([this] { pacer->StartCounting(); });
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(times); }, FramePacer::kFrameSeconds,
                             [&] { pacer->RunHeadlessFrame(); }));
    }
    InputScriptRunner::State Run(InputScriptRunner& runner) {
        RunUntil([&] { return runner.GetState() != InputScriptRunner::State::Running; },
                 FramePacer::kFrameSeconds,
                 [&] {
                     pacer->RunHeadlessFrame();
                     runner.Step();
                 });
        return runner.GetState();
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

    std::optional<FramePacer> pacer;
    Engine::Subscription running;
};

TEST_F(TutorialStartInTheGame, ANewPlayerSowsHarvestsAndPlacesTheFirstNest) {
    const auto text = Engine::Files::ReadText(ROOSTEL_SOURCE_DIR "/tests/fixtures/input/tutorial-start.txt");
    ASSERT_TRUE(text);
    const auto [startUp, steps] = StartUpAndSteps(*text);
    Launch(1);
    for (const std::string& line : startUp)
        EXPECT_TRUE(log.AnyContains(line)) << line;
    InputScriptRunner runner(Script(steps), [](const std::string&) { return true; });
    ASSERT_EQ(Run(runner), InputScriptRunner::State::Finished) << runner.GetFailure();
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
    Launch(2);
    EXPECT_EQ(StepLines(before), Strings{"Tutorial step _U005 activated"}) << "nothing completed again";
    ASSERT_NE(Main<TutorialManager>().GetActiveTutorialByID("_U005"), nullptr);
    EXPECT_EQ(NestsPlaced(), 1);
    EXPECT_EQ(Main<PlayerManager>().GetItemQuant("_F001"), 0) << "the harvest's nest paid once";
}

} // namespace
