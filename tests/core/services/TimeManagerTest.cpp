// The game clock with the saved debug offset, duration texts, and ticking gated by CanTick.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/data/WorldInstance.h"
#include "core/services/TickableManager.h"
#include "core/services/TimeManager.h"
#include "engine/di/Container.h"
#include "engine/io/JsonRecord.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/UtcClock.h"

namespace {

using Quillmere::TimeManager;
using Quillmere::WorldInstance;

// Pins UTC to a fixed second and checks what TimeManager's static readers make of it. The offset
// is kept in the player record of the held world, and the clock reaches it through the holder
// given to Initialise, so the tests change the world or the time and compare the sums. Two further
// groups stand apart: duration texts, and a tick counter that stays at zero until its start step
// has run.
constexpr std::int64_t kNow = 1'790'000'000;

// The world holder's side of the clock: the offset lives in the held world's player record.
struct HeldWorld : Quillmere::ICheatedTimeHolder {
    std::optional<WorldInstance> world;
    std::int64_t GetCheatedTime() const override { return world ? world->PlayerInstance.TimeCheated : 0; }
    // value() throws std::bad_optional_access when no world is held, whereas the getter reads 0 in
    // that case.
    void SetCheatedTime(std::int64_t seconds) override { world.value().PlayerInstance.TimeCheated = seconds; }
};

class TimeManagerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::UtcClock::Set(kNow);
    }
};

TEST_F(TimeManagerTest, WithoutAnInjectedClockOrAWorldThereIsNoOffset) {
    EXPECT_EQ(TimeManager::GetCurrentTimeStamp(), kNow);
    EXPECT_EQ(TimeManager::GetCurrentTimeStampNotCheated(), kNow);

    HeldWorld holder;
    TimeManager clock;
    // The holder may still be empty when it is handed over; its world arrives later in this test.
    clock.Initialise(holder);
    EXPECT_EQ(TimeManager::GetCurrentTimeStamp(), kNow) << "no world held";

    holder.world.emplace();
    EXPECT_EQ(TimeManager::GetCurrentTimeStamp(), kNow) << "a fresh world has no offset";
}

TEST_F(TimeManagerTest, TwoCheatBlocksMoveTheClockTwoHoursAndSurviveASaveAndReload) {
    HeldWorld holder;
    holder.world.emplace();
    TimeManager clock;
    clock.Initialise(holder);

    clock.CheatTimeBlock();
    clock.CheatTimeBlock();
    EXPECT_EQ(TimeManager::GetCurrentTimeStamp() - TimeManager::GetCurrentTimeStampNotCheated(), 7200);
    EXPECT_EQ(Quillmere::PlayerInstance().GameStartTimeStamp(), kNow + 7200)
        << "new records read the game clock";

    const std::string saved = Engine::Json::ToJson(*holder.world);
    // The holder stays where it is and just its world is swapped, so the clock needs no second
    // Initialise.
    holder.world = Engine::Json::FromJson<WorldInstance>(saved);
    ASSERT_TRUE(holder.world);
    EXPECT_EQ(holder.world->PlayerInstance.TimeCheated, 7200);
    Engine::UtcClock::Advance(50);
    EXPECT_EQ(TimeManager::GetCurrentTimeStamp(), kNow + 50 + 7200);

    clock.CheatTime(-200);
    EXPECT_EQ(holder.world->PlayerInstance.TimeCheated, 7000);
}

TEST_F(TimeManagerTest, TimeStampsTruncateToTheWholeSecond) {
    // 999 ms past the second must not round up; a full 1000 ms gives the next second.
    Engine::UtcClock::SetMilliseconds(kNow * 1000 + 999);
    EXPECT_EQ(TimeManager::GetCurrentTimeStampNotCheated(), kNow);
    Engine::UtcClock::SetMilliseconds(kNow * 1000 + 1000);
    EXPECT_EQ(TimeManager::GetCurrentTimeStampNotCheated(), kNow + 1);
}

TEST_F(TimeManagerTest, TheClockForgetsAWorldHolderThatHasGone) {
    {
        HeldWorld holder;
        holder.world.emplace();
        holder.world->PlayerInstance.TimeCheated = 99;
        // Declared after the holder, so it is destroyed first, while the holder it was given still
        // exists.
        TimeManager clock;
        clock.Initialise(holder);
        EXPECT_EQ(TimeManager::GetCurrentTimeStamp(), kNow + 99);
    }
    // The static reader can still be called with both gone, and the offset is back to 0 instead of
    // 99.
    EXPECT_EQ(TimeManager::GetCurrentTimeStamp(), kNow);
}

TEST(TimeManagerTimeString, FormatsDaysHoursMinutesAndSeconds) {
    using namespace std::chrono;
    struct Case {
        seconds time;
        bool includeSeconds;
        const char* expected;
    };
    // Days appear unpadded and are left out when there are none: 26 h 5 min becomes 1 day, 2 h and
    // 5 min, "1:02:05". Leaving out the seconds drops them without rounding, so 59 s reads
    // "00:00".
    const Case cases[]{
        {days(1) + hours(2) + minutes(3) + seconds(4), true, "1:02:03:04"},
        {days(1) + hours(2) + minutes(3) + seconds(4), false, "1:02:03"},
        {seconds(59), true, "00:00:59"},
        {seconds(59), false, "00:00"},
        {hours(26) + minutes(5), false, "1:02:05"},
        {minutes(3), true, "00:03:00"},
        {days(12) + hours(23), false, "12:23:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::GetTimeString(c.time, c.includeSeconds), c.expected) << c.time.count() << " s";
    }
}

struct CountingManager : Quillmere::TickableManager {
    int work = 0;

protected:
    void DoTick() override { ++work; }
};

TEST(TickableManagerTest, IgnoresTicksUntilItsOrderedStartSwitchesTickingOn) {
    Engine::Container container("Main");
    container.BindSingle<CountingManager>();
    container.BindTickable<CountingManager>();
    container.Start();
    auto& manager = container.Resolve<CountingManager>();

    container.Tick();
    container.Tick();
    EXPECT_FALSE(manager.CanTick());
    EXPECT_EQ(manager.work, 0);

    // Called directly, without a PrioritizedStartManager; an invalid routine means the step is
    // done when the call returns.
    EXPECT_FALSE(manager.DoPrioritizedStart().IsValid()) << "the step needs no routine";
    EXPECT_TRUE(manager.CanTick());
    container.Tick();
    container.Tick();
    // The two ticks ignored before the start are not made up later: the count is 2, not 4.
    EXPECT_EQ(manager.work, 2);
}

} // namespace
