// The random point inside the unit circle: a script hands over its values as x and y in order, and the
// seeded draws stay on the disc and spread over it, the rim as much as the centre.

#include <gtest/gtest.h>

#include "engine/base/Random.h"

namespace {

using Engine::Random;
using Engine::Vec2;

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomTest, AScriptedPointTakesTheNextTwoValuesAndThenTheGeneratorTakesOver) {
    Random::Script({0.25, -0.5, 3.0, 0.75});
    EXPECT_EQ(Random::InsideUnitCircle(), Vec2(0.25f, -0.5f));
    EXPECT_EQ(Random::Range(0, 10), 3) << "the other draws read the same script";
    EXPECT_EQ(Random::InsideUnitCircle(), Vec2(0.75f, 0.0f)) << "the script ended after x";
    Random::InitState(7);
    EXPECT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f);
}

TEST_F(RandomTest, SeededPointsStayOnTheDiscAndFillItEvenly) {
    Random::InitState(12345);
    constexpr int kDraws = 20000;
    int outerHalf = 0; // beyond radius sqrt(1/2): half the disc's area
    int left = 0;
    int below = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vec2 point = Random::InsideUnitCircle();
        ASSERT_LE(point.SqrMagnitude(), 1.0f + 1e-6f);
        outerHalf += point.SqrMagnitude() > 0.5f;
        left += point.x < 0.0f;
        below += point.y < 0.0f;
    }
    for (int count : {outerHalf, left, below}) {
        EXPECT_GT(count, kDraws * 47 / 100);
        EXPECT_LT(count, kDraws * 53 / 100);
    }
}

} // namespace
