// The experience bars against the clock: the HUD bar's count one point a frame over the real ledger
// (plain gains, level crossings, each shown level filled to its own requirement, restarts, a level row
// without requirement), its start and pulse, and the image-fill bar's level-up phases and edge brackets.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/hud/XPBar.h"
#include "ui/hud/XPBarUI.h"

namespace {

using Quillmere::XPBar;
using Quillmere::XPBarUI;

// The bar is never handed its slider or labels: Initialize takes only audio, player and start
// manager. They are therefore built before the bar component is added, and the fixture keeps its
// own pointers to read what is displayed.
class XPBarTest : public HudTests::HudFixture {
protected:
    // The bar as the scene holds it, started at the player's level `level` with `experience`.
    XPBar& MakeBar(int level, int experience, Quillmere::PrioritizedStartManager& startManager) {
        // The record is set before the bar exists, so it counts as what the player already had and
        // not as a gain to count up.
        Record().Level = level;
        Record().Experience = experience;
        Engine::SceneObject& object = MakeUI("XPBar");
        slider = object.AddComponent<Engine::Slider>();
        levelText = MakeUI("Text", &object).AddComponent<Engine::Text>();
        experienceText = MakeUI("XPText", &object).AddComponent<Engine::Text>();
        XPBar* bar = object.AddComponent<XPBar>();
        bar->Initialize(*audio, player, startManager);
        const Engine::Routine started = bar->DoPrioritizedStart();
        // An invalid routine means the start finished within the call and left nothing to step
        // through, so callers may check the display without running a frame.
        EXPECT_FALSE(started.IsValid());
        return *bar;
    }

    Engine::Slider* slider = nullptr;
    Engine::Text* levelText = nullptr;
    Engine::Text* experienceText = nullptr;
};

// Level rows are counted from 0, so level 1 takes the second row: 35 of 120, not 35 of 100. The
// start itself plays no notification.
TEST_F(XPBarTest, TheStartShowsThePlayersLevelAndExperienceAtOnce) {
    SetLevels({100, 120, 150});
    XPBar& bar = MakeBar(1, 35, start);
    EXPECT_EQ(levelText->GetText(), "1");
    EXPECT_EQ(experienceText->GetText(), "35 / 120");
    EXPECT_FLOAT_EQ(slider->GetValue(), 35.0f / 120.0f);
    EXPECT_EQ(bar.CurrentLevel(), 1);
    EXPECT_EQ(Plays("SFX/Xp Notification"), 0);
}

TEST_F(XPBarTest, TheCountMovesOnePointAFrameTowardsThePlayer) {
    struct Gain {
        int afterFrames; // frames run before this gain
        int amount;
    };
    struct Case {
        const char* name;
        std::vector<int> levels;
        int level, experience;
        std::vector<Gain> gains;
        int endLevel, endXP;
        int steps;                   // changes of the shown values, one a frame
        std::map<int, int> brackets; // the bracket shown with each level
        int sounds;
    };
    // Steps equal the points gained, because a full bracket and zero in the next level are one
    // change: from 40 of 50, a gain of 20 takes 10 steps to the crossing and 10 more into level 1.
    // Across two levels, 15 and 20 make 35: 10 fill level 0, 20 fill level 1 and 5 remain.
    const std::vector<Case> cases = {
        {"a gain of 0 plays the sound and ends", {100, 100}, 0, 20, {{0, 0}}, 0, 20, 0, {{0, 100}}, 1},
        {"within a level", {100, 100}, 0, 20, {{0, 30}}, 0, 50, 30, {{0, 100}}, 1},
        {"across one level", {50, 80, 90}, 0, 40, {{0, 20}}, 1, 10, 20, {{0, 50}, {1, 80}}, 0},
        {"across two, each to its own bracket",
         {10, 20, 30, 40},
         0,
         0,
         {{0, 15}, {2, 20}},
         2,
         5,
         35,
         {{0, 10}, {1, 20}, {2, 30}},
         0},
        {"two gains restart from the shown values",
         {100, 100},
         0,
         0,
         {{0, 10}, {3, 10}},
         0,
         20,
         20,
         {{0, 100}},
         2},
        {"a level row of 0 counts as 1", {0, 5, 5}, 0, 0, {{0, 3}}, 1, 2, 3, {{0, 1}, {1, 5}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene, which also drops the audio manager, so a new one
        // is made. Clearing the created sounds keeps Plays to this case.
        Engine::SceneRegistry::Instance().Reset();
        audioEngine.created.clear();
        Quillmere::AudioManager::ResetSharedState();
        audio = Engine::SceneObject::Create("Audio")->AddComponent<Quillmere::AudioManager>();
        audio->Initialise(audioEngine, volumes);
        SetLevels(c.levels);
        Quillmere::PrioritizedStartManager caseStart;
        XPBar& bar = MakeBar(c.level, c.experience, caseStart);

        std::vector<std::pair<int, int>> shown{{bar.CurrentLevel(), bar.CurrentXP()}};
        std::map<int, int> brackets{{bar.CurrentLevel(), bar.Bracket()}};
        // Adds the pair only when it differs from the last one, so a bar that moved two points in
        // one frame would leave fewer entries than points gained.
        auto note = [&] {
            const std::pair<int, int> now{bar.CurrentLevel(), bar.CurrentXP()};
            if (now != shown.back()) shown.push_back(now);
            brackets[bar.CurrentLevel()] = bar.Bracket();
            // A level row of 0 used as a divisor would give infinity or NaN here.
            EXPECT_TRUE(std::isfinite(slider->GetValue()));
            EXPECT_LE(slider->GetValue(), 1.0f);
        };
        for (const Gain& gain : c.gains) {
            for (int frame = 0; frame < gain.afterFrames; ++frame) {
                RunFrames(1, 0.1f);
                note();
            }
            player.AddExperience(gain.amount);
            note();
        }
        // The longest count takes 35 frames, so 200 leave it time to finish and would also expose
        // a bar that counts on past the player's values.
        for (int frame = 0; frame < 200; ++frame) {
            RunFrames(1, 0.1f);
            note();
        }
        EXPECT_EQ(shown.back(), std::make_pair(c.endLevel, c.endXP));
        EXPECT_EQ(static_cast<int>(shown.size()) - 1, c.steps);
        EXPECT_EQ(brackets, c.brackets);
        EXPECT_EQ(Plays("SFX/Xp Notification"), c.sounds);
        EXPECT_EQ(levelText->GetText(), std::to_string(c.endLevel));
        EXPECT_EQ(experienceText->GetText(),
                  std::to_string(c.endXP) + " / " + std::to_string(c.brackets.at(c.endLevel)));
    }
}

TEST_F(XPBarTest, APulsePlaysItsStateAfterTheWait) {
    SetLevels({100});
    auto controller =
        Engine::AnimatorController::FromJson(R"({"name": "Bar", "layers": [{"defaultState": "Idle",
        "states": [{"name": "Idle", "loop": true}, {"name": "XPPulse", "length": 1}]}]})");
    ASSERT_NE(controller, nullptr);
    Engine::SceneObject& object = MakeUI("XPBar");
    auto* animator = object.AddComponent<Engine::Animator>();
    animator->SetController(controller);
    XPBar* bar = object.AddComponent<XPBar>();
    bar->Initialize(*audio, player, start);
    bar->DoPulse(2.65f);
    // The second request comes while the first is waiting. 26 frames make 2.6 s, short of 2.65; 28
    // make 2.8 s, still before 3.0, so the pulse seen then is the first one, not postponed by the
    // second.
    bar->DoPulse(3.0f);
    RunFrames(26, 0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle"));
    RunFrames(2, 0.1f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("XPPulse")) << "after 2.65 s";
}

class XPBarUITest : public HudTests::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Engine::SceneObject& object = MakeUI("XPBarUI");
        level = MakeUI("Level", &MakeUI("XPStar", &object)).AddComponent<Engine::Text>();
        fill = &MakePart(object, "XPBarFill", 0.0f);
        bar = object.AddComponent<XPBarUI>();
    }
    // Frames of 1/60 s until the fill stops changing; answers how many changed it.
    int RunUntilSettled() {
        int changing = 0;
        for (int frame = 0; frame < 1000; ++frame) {
            const float before = fill->GetFillAmount();
            RunFrames(1, 1.0f / 60.0f);
            // Exact equality is meant: the first frame without a change ends the count and is not
            // part of it. A still frame between the two phases of a level-up would end it early.
            if (fill->GetFillAmount() == before) return changing;
            ++changing;
        }
        ADD_FAILURE() << "the fill never settled";
        return changing;
    }

    Engine::Text* level = nullptr;
    Engine::Image* fill = nullptr;
    XPBarUI* bar = nullptr;
};

TEST_F(XPBarUITest, ALevelUpFillsToTheEndThenGrowsIntoTheNewLevelInASecondEach) {
    bar->InitialiseXPBar(3, 150, 200, 100); // half of the bracket 100..200
    EXPECT_EQ(level->GetText(), "3");
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.5f);
    // The bracket's start of 100 is kept from the initialisation: (160 - 100) / (200 - 100) is
    // 0.6, which is 0.1 or ten frames away.
    bar->AddExperience(160, 200);
    EXPECT_NEAR(RunUntilSettled(), 10, 1) << "0.01 a frame up to 0.6";
    EXPECT_NEAR(fill->GetFillAmount(), 0.6f, 0.011f);

    RunFrames(1, 1.0f / 60.0f); // the frame rate the sequence reads
    // The target is (250 - 200) / (300 - 200), so 0.5. Filling from 0.6 to 1 and growing into the
    // new level take about 60 frames each, whatever the distance.
    bar->LevelUp(4, 250, 300, 200);
    EXPECT_EQ(level->GetText(), "3") << "the old level until the bar is full";
    const int first = RunUntilSettled();
    EXPECT_NEAR(first, 120, 3) << "a second for each phase";
    EXPECT_EQ(level->GetText(), "4");
    EXPECT_NEAR(fill->GetFillAmount(), 0.5f, 0.02f);
}

TEST_F(XPBarUITest, StepsThatRoundToNothingAndBracketsOfNoWidthStillEnd) {
    struct Case {
        const char* name;
        float fillBefore;
        int earned, total, previous;
        float fillAfter;
    };
    // 0.99999994 is the largest float below 1; a sixtieth of the remaining gap is too small to
    // change it, so without a smallest step the first phase would never end. The second case would
    // divide 0 by 0, and the third gives (500 - 100) / 100 = 4, which is held at 1.
    const std::vector<Case> cases = {
        {"a step rounded to 0 is the smallest step", 0.99999994f, 150, 200, 100, 0.5f},
        {"a bracket of no width fills at once", 0.2f, 100, 100, 100, 1.0f},
        {"experience past the bracket fills it", 0.0f, 500, 200, 100, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill->SetFillAmount(c.fillBefore);
        RunFrames(1, 1.0f / 60.0f);
        bar->LevelUp(7, c.earned, c.total, c.previous);
        RunUntilSettled();
        EXPECT_NEAR(fill->GetFillAmount(), c.fillAfter, 0.02f);
        EXPECT_EQ(level->GetText(), "7");
    }
    bar->InitialiseXPBar(2, 100, 100, 100);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 1.0f) << "no division by a bracket of no width";
    fill->SetFillAmount(0.0f);
    bar->AddExperience(100, 100);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 1.0f);
}

} // namespace
