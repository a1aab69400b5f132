// The ordered start: a stable priority order, routine steps delaying later ones, late and duplicate
// registration, and a failing step.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/services/PrioritizedStartManager.h"
#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/Time.h"
#include "support/LogCapture.h"

namespace {

using Quillmere::PrioritizedStartManager;
using Quillmere::StartOrder;

// Runs ordered start passes over small participants that append their name and frame number to one
// shared log, then compares that log with the expected order. A participant that waits holds up
// the pass until RunFrames has advanced far enough, so some tests read the log both before and
// after frames go by. The fixture owns the log and the container that makes the manager, while
// participants are locals of the tests and write to the log through a pointer.
struct Step {
    std::string name;
    std::int64_t frame;
};

// Records when its step begins and ends; waits `frames` frames when asked, or fails.
struct Participant : Quillmere::IStartable {
    Participant(std::string n, std::vector<Step>& l, int f = 0) : name(std::move(n)), log(&l), frames(f) {}
    std::string name;
    std::vector<Step>* log;
    int frames = 0;
    bool fail = false;
    // Stays -1 unless the step waits and its wait finishes; a step that returns at once leaves it
    // alone.
    std::int64_t endFrame = -1;

    // Not a coroutine itself, so the log entry and the throw happen during the call, before a
    // routine exists. An empty routine tells the manager there is nothing to wait for.
    Engine::Routine DoPrioritizedStart() override {
        log->push_back({name, Engine::Time::frameCount()});
        if (fail) throw std::runtime_error(name + " failed to start");
        if (frames == 0) return {};
        return Wait();
    }
    // With frames = 3 and a start in frame 10, it suspends three times and sets endFrame to 13. It
    // reads the members through this, so the participant must outlive the routine.
    Engine::Routine Wait() {
        for (int i = 0; i < frames; ++i)
            co_await Engine::NextFrame{};
        endFrame = Engine::Time::frameCount();
    }
};

class PrioritizedStartManagerTest : public TestSupport::FrameFixture {
protected:
    // After the engine reset of SetUp, which would take the routine host's object with it.
    void SetUp() override {
        FrameFixture::SetUp();
        container.BindNewObject<Quillmere::RoutineContainer>();
        container.BindSingle<PrioritizedStartManager>();
        container.Start();
        manager = &container.Resolve<PrioritizedStartManager>();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Step& step : log)
            names.push_back(step.name);
        return names;
    }

    TestSupport::LogCapture capture;
    Engine::Container container{"Main"};
    PrioritizedStartManager* manager = nullptr;
    std::vector<Step> log;
};

TEST_F(PrioritizedStartManagerTest, RunsByAscendingPriorityKeepingRegistrationOrderWithinOne) {
    Participant last("last", log), firstNormal("first 0", log), first("first", log),
        secondNormal("second 0", log), furniture("furniture", log), plants("plants", log);
    // The step that must run last is registered first, and the one that must run first comes
    // third, so plain registration order would fail the comparison below.
    manager->RegisterForInitWithPriority(last, StartOrder::SoLast);
    manager->RegisterForInitWithPriority(firstNormal, 0);
    manager->RegisterForInitWithPriority(first, StartOrder::SoFirst);
    manager->RegisterForInitWithPriority(secondNormal, StartOrder::Normal);
    manager->RegisterForInitWithPriority(furniture, StartOrder::FurnitureEntityManager);
    manager->RegisterForInitWithPriority(plants, StartOrder::PlantEntityManager);

    bool completed = false;
    manager->Start([&] { completed = true; });
    EXPECT_TRUE(completed) << "steps without routines all finish inside Start";
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"first", "first 0", "second 0", "furniture", "plants", "last"}));
}

TEST_F(PrioritizedStartManagerTest, ARoutineStepDelaysEveryLaterStep) {
    Participant early("early", log), slow("slow", log, 3), late("late", log), later("later", log);
    manager->RegisterForInitWithPriority(early, -1);
    manager->RegisterForInitWithPriority(slow, 0);
    manager->RegisterForInitWithPriority(late, 1);
    manager->RegisterForInitWithPriority(later, 2);

    bool completed = false;
    manager->Start([&] { completed = true; });
    // No frame has run yet: "early" returned at once and "slow" is suspended in its wait, which
    // holds back the two after it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"early", "slow"}));
    RunFrames(2);
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_FALSE(completed);
    // The third frame ends the wait, and both remaining steps start within that same frame.
    RunFrames(1);
    ASSERT_EQ(Names(), (std::vector<std::string>{"early", "slow", "late", "later"}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(log[2].frame, log[1].frame + 3);
    EXPECT_EQ(slow.endFrame, log[2].frame) << "the next step begins as the routine ends";
}

TEST_F(PrioritizedStartManagerTest, LateRegistrationWaitsForTheNextPassWhichStartsEveryoneAgain) {
    Participant slow("slow", log, 1), after("after", log), newcomer("newcomer", log);
    manager->RegisterForInitWithPriority(slow, 0);
    manager->RegisterForInitWithPriority(after, 5);
    manager->Start();
    manager->RegisterForInitWithPriority(newcomer, -1); // while the pass waits on "slow"
    // "slow" needs one frame; the second gives a newcomer wrongly added to this pass time to show
    // up.
    RunFrames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"slow", "after"}));

    log.clear();
    // Starting again runs the earlier participants afresh, and the newcomer's -1 now puts it ahead
    // of 0 and 5.
    manager->Start();
    RunFrames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"newcomer", "slow", "after"}));
}

TEST_F(PrioritizedStartManagerTest, RegisteringTwiceFailsAndKeepsTheFirstEntry) {
    Participant twice("twice", log), other("other", log);
    manager->RegisterForInitWithPriority(twice, 5);
    manager->RegisterForInitWithPriority(other, 3);
    try {
        // The participant is the key, not the priority. Had this call replaced the entry, "twice"
        // would run at 0, ahead of "other" at 3, and the last check would fail.
        manager->RegisterForInitWithPriority(twice, 0);
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "An item with the same key has already been added.");
    }
    manager->Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{"other", "twice"}));
}

TEST_F(PrioritizedStartManagerTest, WithNobodyRegisteredTheCompletionRunsAtOnce) {
    bool completed = false;
    manager->Start([&] { completed = true; });
    EXPECT_TRUE(completed);
}

TEST_F(PrioritizedStartManagerTest, AFailingStepIsLoggedAndThePassGoesOn) {
    Participant ok("ok", log), broken("broken", log), never("never", log);
    broken.fail = true;
    manager->RegisterForInitWithPriority(ok, 0);
    manager->RegisterForInitWithPriority(broken, 1);
    manager->RegisterForInitWithPriority(never, 2);
    bool completed = false;
    manager->Start([&] { completed = true; });
    RunFrames(1);
    // "broken" logs itself before it throws, so it is in the list, and the step after it still
    // starts.
    EXPECT_EQ(Names(), (std::vector<std::string>{"ok", "broken", "never"}));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "broken failed to start"));
}

// Components register when injected and may be destroyed before the pass reaches them.
TEST_F(PrioritizedStartManagerTest, AParticipantDestroyedSinceItRegisteredIsPassedOver) {
    Participant first("first", log), last("last", log);
    auto gone = std::make_unique<Participant>("gone", log);
    auto removedByFirst = std::make_unique<Participant>("removed by first", log);
    manager->RegisterForInitWithPriority(first, 0);
    manager->RegisterForInitWithPriority(*gone, 1);
    manager->RegisterForInitWithPriority(*removedByFirst, 2);
    manager->RegisterForInitWithPriority(last, 3);
    // This one goes before the pass begins; removedByFirst goes while the pass is running, when
    // remover's step resets it.
    gone.reset();

    struct Remover : Participant {
        using Participant::Participant;
        std::unique_ptr<Participant>* victim = nullptr;
        Engine::Routine DoPrioritizedStart() override {
            // Resetting through the test's own unique_ptr leaves that pointer empty, so the
            // participant is not deleted a second time. Its turn, at priority 2, has not come yet.
            victim->reset();
            return Participant::DoPrioritizedStart();
        }
    } remover("remover", log);
    remover.victim = &removedByFirst;
    manager->RegisterForInitWithPriority(remover, 1);

    manager->Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "remover", "last"}));
}

TEST_F(PrioritizedStartManagerTest, APassStillRunningStopsWhenItsManagerGoes) {
    Participant slow("slow", log, 2), after("after", log);
    {
        // The routine host is bound in the parent and outlives this scene, so what ends the pass
        // is the manager's own destruction.
        Engine::Container scene("Scene", &container);
        scene.BindSingle<PrioritizedStartManager>();
        scene.Start();
        auto& sceneManager = scene.Resolve<PrioritizedStartManager>();
        sceneManager.RegisterForInitWithPriority(slow, 0);
        sceneManager.RegisterForInitWithPriority(after, 1);
        sceneManager.Start();
    }
    // Three frames are one more than "slow" waits, so "after" would have been logged had the pass
    // outlived its manager.
    RunFrames(3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"slow"}));
}

} // namespace
