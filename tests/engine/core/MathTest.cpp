/*
 * Tests the scalar helpers and the smoothing function of Mathf. The smoothing tests step
 * SmoothDamp frame by frame, passing the same velocity variable back in because each call reads
 * and updates it. They check how fast the gap closes, that the target is never passed, that the
 * speed limit works, and that the vector form agrees with the float form. The helpers are covered
 * by a table of precomputed results.
 */
#include "engine/core/Math.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

// From 1 toward 10 with a smooth time of 0.5 s at 60 frames per second.
struct GlideCase {
    std::string name;
    int frames;
    // Share of the starting gap of 9 that should remain after the given number of frames.
    double expectedFractionLeft;
    double tolerance;
};

class SmoothDampGlide : public ::testing::TestWithParam<GlideCase> {};

TEST_P(SmoothDampGlide, LeavesTheExpectedShareOfTheChange) {
    const GlideCase& c = GetParam();
    float value = 1.0f;
    float velocity = 0.0f;
    for (int i = 0; i < c.frames; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
    }
    // Turns the position into a share of the gap: a value of 6.31 leaves 3.69 of 9, which is 0.41.
    double left = (10.0 - static_cast<double>(value)) / 9.0;
    EXPECT_NEAR(left, c.expectedFractionLeft, c.tolerance);
}

// The figures agree with the critically damped curve (1 + x)e^-x at x = 4t: half a second gives x
// = 2 and 0.406, one second gives 0.092, two give 0.003.
INSTANTIATE_TEST_SUITE_P(Figures, SmoothDampGlide,
                         ::testing::Values(GlideCase{"HalfSecond", 30, 0.41, 0.01},
                                           GlideCase{"OneSecond", 60, 0.092, 0.003},
                                           GlideCase{"TwoSeconds", 120, 0.003, 0.001}),
                         Testing::CaseName());

// Runs about 33 seconds of frames, far beyond the smooth time, so a late oscillation around the
// target would show too.
TEST(SmoothDamp, NeverOvershootsFloatOrVector) {
    float value = 1.0f;
    float velocity = 0.0f;
    Vector3 v(1.0f);
    Vector3 vv(0.0f);
    for (int i = 0; i < 2000; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
        v = Mathf::SmoothDamp(v, Vector3(10.0f), vv, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_LE(v.x, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    EXPECT_NEAR(v.y, 10.0f, 1e-4f);
}

// A single step a hundred times longer than the smooth time must neither blow up nor overshoot.
TEST(SmoothDamp, LargeStepLandsCloseWithoutPassingTheTarget) {
    float velocity = 0.0f;
    float value = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, Mathf::Infinity, 10.0f);
    EXPECT_LE(value, 1.0f);
    EXPECT_GT(value, 0.999f);
    // Moving away from a target that jumped behind: never past it either.
    float v2 = 5.0f;
    float back = Mathf::SmoothDamp(1.0f, 0.0f, v2, 0.5f, Mathf::Infinity, 1.0f);
    EXPECT_GE(back, 0.0f);
}

TEST(SmoothDamp, SpeedLimitCapsTheChange) {
    float velocity = 0.0f;
    float limited = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 1.0f, 0.1f);
    // The limited call has already changed its velocity, so the free run needs its own to start
    // from rest.
    float freeVelocity = 0.0f;
    float free = Mathf::SmoothDamp(0.0f, 100.0f, freeVelocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_LT(limited, free);
    // One unit per second for 0.1 s covers about 0.1, so 0.2 leaves some margin.
    EXPECT_LT(limited, 0.2f);
}

// Motion along x alone must match the float version, and the idle axis must not drift.
TEST(SmoothDamp, VectorFollowsTheFloatFormPerAxisOnALine) {
    float velocity = 0.0f;
    Vector3 vv(0.0f);
    float f = 1.0f;
    Vector3 v(1.0f, 0.0f, 0.0f);
    for (int i = 0; i < 45; ++i) {
        f = Mathf::SmoothDamp(f, 10.0f, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
        v = Mathf::SmoothDamp(v, Vector3(10.0f, 0.0f, 0.0f), vv, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
    }
    EXPECT_NEAR(v.x, f, 1e-4f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
}

// Here got is computed while the table is built, before the test body runs.
struct ScalarCase {
    std::string name;
    float got;
    float expected;
};

class ScalarHelpers : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(ScalarHelpers, Value) { EXPECT_FLOAT_EQ(GetParam().got, GetParam().expected); }

// Repeat wraps into a range that excludes its upper end: -10 becomes 350 and 360 becomes 0. Lerp
// limits t to 1, so t = 2 returns the end value 10.
INSTANTIATE_TEST_SUITE_P(
    Table, ScalarHelpers,
    ::testing::Values(ScalarCase{"RepeatPositive", Mathf::Repeat(370.0f, 360.0f), 10.0f},
                      ScalarCase{"RepeatNegative", Mathf::Repeat(-10.0f, 360.0f), 350.0f},
                      ScalarCase{"RepeatExact", Mathf::Repeat(360.0f, 360.0f), 0.0f},
                      ScalarCase{"ClampLow", Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f},
                      ScalarCase{"ClampHigh", Mathf::Clamp(2.0f, -1.0f, 1.0f), 1.0f},
                      ScalarCase{"Clamp01", Mathf::Clamp01(1.5f), 1.0f},
                      ScalarCase{"LerpClampsT", Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f},
                      ScalarCase{"LerpMiddle", Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine
