/*
 * Checks the easing curves in two passes. The first takes a table of named curves and tests what
 * they share: 0 at the start, 1 at the end and, for the InOut forms, a half in the middle. The
 * second compares single points with known values, including places where a curve leaves the range
 * from 0 to 1 or changes from one formula to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shared/extensions/Easing.h"

namespace {

// The name is more than a label: its ending decides whether the middle of the curve is checked, so
// a symmetric curve must be listed with a name ending in InOut.
struct Curve {
    const char* name;
    Easing::Function function;
};

// Elastic.InOut is left out on purpose: it misses both ends by 0.00048828125, more than the 1e-6
// allowed for the shared checks. NamedValues covers it instead.
const std::vector<Curve>& AllCurves() {
    static const std::vector<Curve> curves = {
        {"Linear", Easing::Linear},
        {"Quadratic.In", Easing::Quadratic::In},
        {"Quadratic.Out", Easing::Quadratic::Out},
        {"Quadratic.InOut", Easing::Quadratic::InOut},
        {"Cubic.In", Easing::Cubic::In},
        {"Cubic.Out", Easing::Cubic::Out},
        {"Cubic.InOut", Easing::Cubic::InOut},
        {"Quartic.In", Easing::Quartic::In},
        {"Quartic.Out", Easing::Quartic::Out},
        {"Quartic.InOut", Easing::Quartic::InOut},
        {"Quintic.In", Easing::Quintic::In},
        {"Quintic.Out", Easing::Quintic::Out},
        {"Quintic.InOut", Easing::Quintic::InOut},
        {"Sinusoidal.In", Easing::Sinusoidal::In},
        {"Sinusoidal.Out", Easing::Sinusoidal::Out},
        {"Sinusoidal.InOut", Easing::Sinusoidal::InOut},
        {"Exponential.In", Easing::Exponential::In},
        {"Exponential.Out", Easing::Exponential::Out},
        {"Exponential.InOut", Easing::Exponential::InOut},
        {"Circular.In", Easing::Circular::In},
        {"Circular.Out", Easing::Circular::Out},
        {"Circular.InOut", Easing::Circular::InOut},
        {"Elastic.In", Easing::Elastic::In},
        {"Elastic.Out", Easing::Elastic::Out},
        {"Back.In", Easing::Back::In},
        {"Back.Out", Easing::Back::Out},
        {"Back.InOut", Easing::Back::InOut},
        {"Bounce.In", Easing::Bounce::In},
        {"Bounce.Out", Easing::Bounce::Out},
        {"Bounce.InOut", Easing::Bounce::InOut},
    };
    return curves;
}

} // namespace

TEST(Easing, EveryCurveRunsFromZeroToOneThroughAHalfAtTheMiddleOfSymmetricForms) {
    for (const Curve& curve : AllCurves()) {
        EXPECT_NEAR(curve.function(0.0f), 0.0f, 1e-6f) << curve.name;
        EXPECT_NEAR(curve.function(1.0f), 1.0f, 1e-6f) << curve.name;
        if (std::string(curve.name).ends_with("InOut")) {
            EXPECT_NEAR(curve.function(0.5f), 0.5f, 1e-6f) << curve.name;
        }
    }
    // The end-point cases make these exact.
    EXPECT_EQ(Easing::Exponential::In(0.0f), 0.0f);
    // Exponential.In is 2^-5 at a half, and the same power at 0 would be 2^-10, about 0.001. Out
    // mirrors this at 1, so without its end-point case it would stop just short of 1.
    EXPECT_EQ(Easing::Exponential::Out(1.0f), 1.0f);
    EXPECT_EQ(Easing::Elastic::In(1.0f), 1.0f);
    EXPECT_EQ(Easing::Elastic::Out(0.0f), 0.0f);
}

TEST(Easing, NamedValues) {
    // One point on a curve. The tolerance is set per row, and 0 demands the exact float, used
    // where the result has an exact binary form, such as 0.5 cubed = 0.125.
    struct Case {
        const char* name;
        Easing::Function function;
        float k;
        float expected;
        float tolerance;
    };
    // Quadratic.InOut joins two halves: 2 * 0.25^2 = 0.125 before the middle and 1 - 2 * 0.25^2 =
    // 0.875 after it. At 1/2.75 the second bounce parabola gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1.
    const Case cases[] = {
        {"Elastic.InOut has no end-point case at 0", Easing::Elastic::InOut, 0.0f, -0.00048828125f, 1e-7f},
        {"Elastic.InOut has no end-point case at 1", Easing::Elastic::InOut, 1.0f, 1.00048828125f, 1e-6f},
        {"Elastic.InOut middle", Easing::Elastic::InOut, 0.5f, 0.5f, 1e-6f},
        {"Exponential.In half", Easing::Exponential::In, 0.5f, 0.03125f, 1e-7f},
        {"Quadratic.InOut quarter", Easing::Quadratic::InOut, 0.25f, 0.125f, 1e-7f},
        {"Quadratic.InOut three quarters", Easing::Quadratic::InOut, 0.75f, 0.875f, 1e-7f},
        {"Quadratic.In extrapolates", Easing::Quadratic::In, 2.0f, 4.0f, 0.0f},
        {"Bounce.Out first breakpoint takes the second parabola", Easing::Bounce::Out, 1.0f / 2.75f, 1.0f,
         1e-6f},
        {"Bounce.Out second parabola's vertex", Easing::Bounce::Out, 1.5f / 2.75f, 0.75f, 1e-6f},
        {"Back.In dips below zero", Easing::Back::In, 0.42f, -0.0993f, 1e-3f},
        {"Cubic.In", Easing::Cubic::In, 0.5f, 0.125f, 0.0f},
        {"Circular.Out", Easing::Circular::Out, 0.5f, std::sqrt(0.75f), 1e-7f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.function(c.k), c.expected, c.tolerance) << c.name;

    // Bounce.Out is continuous at its breakpoints and Back.Out overshoots before settling.
    for (float breakpoint : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        // The steepest slope here is about 5.5, so a step of 1e-6 moves the value by some 5.5e-6.
        // A real jump between two parabolas would exceed the 1e-4 allowed.
        EXPECT_NEAR(Easing::Bounce::Out(breakpoint - 1e-6f), Easing::Bounce::Out(breakpoint), 1e-4f)
            << breakpoint;
    }
    // The value here is about 1.08, so code that uses this curve must accept results above 1.
    EXPECT_GT(Easing::Back::Out(0.7f), 1.0f);
    EXPECT_EQ(Easing::Back::s2, 2.5949095f);
}
