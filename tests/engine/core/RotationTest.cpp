/*
 * Fixes the rotation conventions: left-handed axes with y up, angles in degrees, and Euler turns
 * applied z, then x, then y. Known vectors are sent through the rotations, and quaternions are
 * compared through the size of their dot product. Further tests cover reading angles back,
 * building a rotation from a direction, and interpolation, including inputs with no unique answer.
 */
#include "engine/core/Rotation.h"

#include "tests/support/CaseName.h"

#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

void ExpectVec(const Vector3& got, const Vector3& expected) { Testing::ExpectNear(got, expected); }

struct TurnCase {
    std::string name;
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(EulerTurns, MapVectors) {
    const TurnCase& c = GetParam();
    ExpectVec(Rotation::Euler(c.euler) * c.input, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    LeftHandedYUp, EulerTurns,
    ::testing::Values(
        // +90 degrees about up turns (x, y, z) into (z, y, -x).
        TurnCase{"YawMapsXToMinusZ", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        TurnCase{"YawMapsZToX", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        TurnCase{"YawGeneral", {0, 90, 0}, {1, 2, 3}, {3, 2, -1}},
        TurnCase{"PitchTiltsForwardDown", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        TurnCase{"RollTurnsXToY", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // z first (x -> y), then x (y -> z), then y (z -> x).
        TurnCase{"OrderZThenXThenY", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}}),
    Testing::CaseName());

// Quaternion products apply from right to left, so the forward turn of 50 degrees comes first and
// the up turn of 40 degrees last.
TEST(Euler, OrderIsZThenXThenY) {
    Quaternion q = Rotation::Euler(30.0f, 40.0f, 50.0f);
    Quaternion manual = Rotation::AngleAxis(40.0f, Vectors::up) * Rotation::AngleAxis(30.0f, Vectors::right) *
                        Rotation::AngleAxis(50.0f, Vectors::forward);
    // q and -q describe the same rotation, so the absolute dot product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.0f, 1e-6f);
}

struct AnglesCase {
    std::string name;
    Vector3 euler;
};

class EulerRoundTrip : public ::testing::TestWithParam<AnglesCase> {};

// Compares rotations instead of angles, because several angle triples can describe one rotation.
// Each angle read back must also lie in the range from 0 up to but excluding 360.
TEST_P(EulerRoundTrip, AnglesComeBack) {
    Vector3 e = GetParam().euler;
    Vector3 back = Rotation::EulerAngles(Rotation::Euler(e));
    Quaternion a = Rotation::Euler(e);
    Quaternion b = Rotation::Euler(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << back.x << " " << back.y << " " << back.z;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
}

// At a pitch of plus or minus 90 degrees, yaw and roll turn about the same line and cannot be
// separated. Those rows require only an equivalent rotation.
INSTANTIATE_TEST_SUITE_P(Table, EulerRoundTrip,
                         ::testing::Values(AnglesCase{"Zero", {0, 0, 0}}, AnglesCase{"Yaw90", {0, 90, 0}},
                                           AnglesCase{"YawMinus90", {0, -90, 0}},
                                           AnglesCase{"Mixed", {20, 130, 310}},
                                           AnglesCase{"PitchLock", {90, 30, 0}},
                                           AnglesCase{"PitchLockDown", {-90, 30, 0}}),
                         Testing::CaseName());

TEST(Euler, YawReadBackMatchesInDegrees) {
    Vector3 e = Rotation::EulerAngles(Rotation::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    // A yaw of -90 is read back as 270, its equivalent in the non-negative range.
    e = Rotation::EulerAngles(Rotation::Euler(0.0f, -90.0f, 0.0f));
    EXPECT_NEAR(e.y, 270.0f, 1e-3f);
}

TEST(LookRotation, MapsForwardAndKeepsUp) {
    Quaternion q = Rotation::LookRotation({1, 0, 0}, Vectors::up);
    ExpectVec(q * Vectors::forward, {1, 0, 0});
    ExpectVec(q * Vectors::up, {0, 1, 0});
    // With forward on +x and up on +y, the left-handed right axis points along -z.
    ExpectVec(q * Vectors::right, {0, 0, -1});

    // A direction tilted 45 degrees upward: forward has to match it exactly, so up must lean while
    // right stays level.
    Vector3 f = glm::normalize(Vector3(1, 1, 0));
    q = Rotation::LookRotation(f, Vectors::up);
    ExpectVec(q * Vectors::forward, f);
    // Right stays horizontal.
    EXPECT_NEAR((q * Vectors::right).y, 0.0f, 1e-6f);
}

TEST(LookRotation, DegenerateInputsGiveFiniteRotations) {
    // A zero direction says nothing about facing, and the result is expected to be the identity.
    Quaternion zero = Rotation::LookRotation({0, 0, 0}, Vectors::up);
    EXPECT_FLOAT_EQ(zero.w, 1.0f);
    // Forward parallel to up leaves the right axis undetermined, since their cross product is
    // zero. Only the forward direction and finite components are required.
    Quaternion parallel = Rotation::LookRotation({0, 2, 0}, Vectors::up);
    ExpectVec(parallel * Vectors::forward, {0, 1, 0});
    EXPECT_TRUE(std::isfinite(parallel.x) && std::isfinite(parallel.w));
}

TEST(Slerp, HalfwayAndClamped) {
    Quaternion a = Rotation::Identity();
    Quaternion b = Rotation::Euler(0, 90, 0);
    ExpectVec(Rotation::Slerp(a, b, 0.5f) * Vectors::forward, Rotation::Euler(0, 45, 0) * Vectors::forward);
    // t = 2 is limited to 1, so the turn stops at b instead of running on to 180 degrees.
    ExpectVec(Rotation::Slerp(a, b, 2.0f) * Vectors::forward, b * Vectors::forward);
    EXPECT_NEAR(Rotation::Angle(a, b), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
