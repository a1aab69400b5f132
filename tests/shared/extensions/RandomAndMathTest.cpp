/*
 * Pins down the numeric edges of the random pickers, the curve and vector maths, a date-time
 * record and a scope timer. The random tests swap the engine's generator for a list of scripted
 * rolls, so an expected pick follows from a known roll. Those rolls are state shared by the whole
 * program, which is why a script lives in its own block and is cleared before the next one starts.
 * The date test takes a clock value to JSON and back, and the timer test reads what reached the
 * log.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Random.h"
#include "shared/extensions/MathExtensions.h"
#include "shared/extensions/PerfTimer.h"
#include "shared/extensions/RandomExtensions.h"
#include "shared/extensions/SerializableDateTime.h"
#include "support/LogCapture.h"

using namespace Tarnwick;
using Tarnwick::SerializableDateTime;

namespace {

// Scope guard: the destructor clears the script however the block is left, so a later draw cannot
// read leftover rolls. The values are doubles, which lets the same guard feed whole rolls and
// fractions.
struct RandomScript {
    explicit RandomScript(std::vector<double> values) { Engine::Random::Script(std::move(values)); }
    ~RandomScript() { Engine::Random::ClearScript(); }
};

} // namespace

TEST(RandomExtensions, WeightedChoicesWalkTheEntriesInOrder) {
    using Action = RandomExtensions::WeightedAction<std::string>;
    std::vector<Action> actions = {Action(0, [] { return std::string("first"); }),
                                   Action(5, [] { return std::string("second"); })};
    // Rolls run 0..sum inclusive: a roll of 0 takes the weight-0 entry, so it wins 1 time in 6.
    {
        // Roll 0 is still within the first weight of 0. Rolls 1 and 5 go past it and fall within
        // the running sum 0 + 5, so both take the second entry.
        RandomScript script({0, 1, 5});
        EXPECT_EQ(RandomExtensions::RandomWeightedAction(actions)(), "first");
        EXPECT_EQ(RandomExtensions::RandomWeightedAction(actions)(), "second");
        EXPECT_EQ(RandomExtensions::RandomWeightedAction(actions)(), "second");
    }
    int refreshed = 0;
    // The last argument recomputes the weight. It answers 1 on its first call and 2 on a second,
    // so refreshing an entry twice during one pick would show up as 2.
    std::vector<Action> dynamic = {Action(
        1, [] { return std::string("x"); }, [&] { return ++refreshed; })};
    RandomExtensions::RandomWeightedAction(dynamic);
    EXPECT_EQ(dynamic[0].ActionWeight, 1) << "UpdateWeight stores the weight function's answer";

    TestSupport::LogCapture log;
    using Routine = RandomExtensions::WeightedRoutine;
    auto idleRoutine = [](Engine::Component&) -> Engine::Routine { co_return; };
    std::vector<Routine> idle = {Routine(0, idleRoutine), Routine(0, idleRoutine)};
    // The weights add up to 0 while the logged roll is 1, so the walk passes both entries without
    // a match. The caller gets an empty routine and the log gets the error.
    EXPECT_FALSE(RandomExtensions::RandomWeightedRoutine(idle));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "RandomWeightedRoutine failed to find an action! Rolled a 1/0"));

    // Fractions adding up to 0.5 leave the other half to the default.
    using Percent = RandomExtensions::PercentWeightedAction<int>;
    std::vector<Percent> percents = {Percent(0.2f, [] { return 1; }), Percent(0.3f, [] { return 2; })};
    {
        // The running sums are 0.2 and 0.5: 0.1 falls under the first, 0.45 between the two, and
        // 0.75 beyond both, which gives the default of -1.
        RandomScript script({0.1, 0.45, 0.75});
        EXPECT_EQ(RandomExtensions::RandomPercentWeightedAction(-1, percents)(), 1);
        EXPECT_EQ(RandomExtensions::RandomPercentWeightedAction(-1, percents)(), 2);
        EXPECT_EQ(RandomExtensions::RandomPercentWeightedAction(-1, percents)(), -1);
    }

    const std::vector<std::pair<std::string, int>> weights = {{"a", 2}, {"b", 0}, {"c", 1}};
    {
        // The sum is 3 and the rolls used are 0 to 2. "a" covers 0 and 1, "c" covers 2, and "b"
        // with its weight of 0 covers no roll, unlike the weight-0 action above.
        RandomScript script({0, 1, 2});
        EXPECT_EQ(RandomExtensions::WeightedDictionary<std::string>::GetWeightedValue(weights), "a");
        EXPECT_EQ(RandomExtensions::WeightedDictionary<std::string>::GetWeightedValue(weights), "a");
        EXPECT_EQ(RandomExtensions::WeightedDictionary<std::string>::GetWeightedValue(weights), "c");
    }
    // With no entries there is nothing to roll for, and the answer is an empty string instead of
    // an exception.
    EXPECT_EQ(
        RandomExtensions::WeightedDictionary<std::string>::GetWeightedValue(std::map<std::string, int>{}),
        "");
}

TEST(MathExtensions, CurvesAndVectors) {
    EXPECT_EQ(MathExtensions::Spring(0, 10, 1), 10.0f);
    EXPECT_EQ(MathExtensions::Spring(0, 10, 0), 0.0f);
    // Progress outside 0..1 is held to the nearer end: 3 gives the same 10 as 1, and -1 the same 0
    // as 0.
    EXPECT_EQ(MathExtensions::Spring(0, 10, 3), 10.0f);
    EXPECT_EQ(MathExtensions::Spring(0, 10, -1), 0.0f);
    EXPECT_NEAR(MathExtensions::LimitExtreme(2, 100), 90.0f, 1e-4f);
    // At both ends the plain curves return their input exactly and the inverse ones return its
    // mirror, 1 for 0 and 0 for 1. The low and high shapes can differ only in between, as the
    // check at 0.3 shows.
    for (float x : {0.0f, 1.0f}) {
        EXPECT_EQ(MathExtensions::WeightLow(x), x);
        EXPECT_EQ(MathExtensions::WeightHigh(x), x);
        EXPECT_EQ(MathExtensions::WeightLowTri(x), x);
        EXPECT_EQ(MathExtensions::WeightHighTri(x), x);
        EXPECT_EQ(MathExtensions::WeightLowInverseTri(x), 1.0f - x);
        EXPECT_EQ(MathExtensions::WeightHighInverseTri(x), 1.0f - x);
    }
    EXPECT_GT(MathExtensions::WeightLow(0.3f), MathExtensions::WeightHigh(0.3f));
    // The angle is in degrees, turning from +x towards +y, and the second argument is the length:
    // (2 cos 90, 2 sin 90) = (0, 2). A tolerance is needed because 90 degrees has no exact value
    // in float radians.
    Engine::Vec2 up = MathExtensions::DegreeToVector2(90.0f, 2.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 2.0f, 1e-6f);
    // The inputs need not have unit length: the dot product 1 is divided by the lengths 1 and
    // 1.41421, giving the cosine and not the angle.
    EXPECT_NEAR(MathExtensions::CosAngleBetweenVectors({1, 0}, {1, 1}), 0.70710677f, 1e-6f);
}

TEST(SerializableDateTime, KeepsItsFileTimeThroughTheRecordWriter) {
    using namespace std::chrono;
    const SerializableDateTime::DateTimeValue moment = sys_days(2009y / March / 5) + hours(14) + minutes(30);
    SerializableDateTime written(moment);
    // A file time counts 100 ns steps from 1601 in UTC. This moment is 1236263400 s after 1970;
    // adding the 11644473600 s between 1601 and 1970 gives 12880737000 s, times 10,000,000 steps.
    EXPECT_EQ(written.InternalDateTime, 128807370000000000LL);
    const std::string json = Engine::Json::ToJson(written);
    EXPECT_EQ(json, R"({"InternalDateTime":128807370000000000})");

    auto read = Engine::Json::FromJson<SerializableDateTime>(json);
    ASSERT_TRUE(read.has_value());
    read->OnAfterDeserialize();
    // The order of these reads matters. ToString prints the cached value, which is still the
    // epoch, and does not convert anything itself. DateTime() converts InternalDateTime and fills
    // the cache, after which ToString shows the real moment.
    EXPECT_EQ(read->ToString(), "SerializableDateTime(1970-01-01 00:00:00)")
        << "nothing cached before the first read";
    EXPECT_EQ(read->DateTime(), moment);
    EXPECT_EQ(read->ToString(), "SerializableDateTime(2009-03-05 14:30:00)");
}

TEST(PerfTimer, LogsTheLabelOnce) {
    TestSupport::LogCapture log;
    {
        Tarnwick::PerfTimer timer("load");
        // Dispose runs first and the destructor follows at the closing brace. The single message
        // expected below means that the second of them must log nothing.
        timer.Dispose();
    }
    auto messages = log.Messages(Engine::LogLevel::Info);
    ASSERT_EQ(messages.size(), 1u);
    // Only the two ends of the message are compared, since the elapsed time varies. The ".00"
    // ending shows whole milliseconds printed with two decimals.
    EXPECT_TRUE(messages[0].starts_with("<color=red>Profiled load: ")) << messages[0];
    EXPECT_TRUE(messages[0].ends_with(".00ms</color>")) << messages[0];
}
