/*
 * Checks the way from orbital elements to a position: time to mean anomaly, mean anomaly to
 * eccentric anomaly by Newton's method, and from there to a point in a frame with Y up. Tables pin
 * down single cases, while random sweeps compare the solvers and the orbit radius over wide
 * ranges. Two references written out here, one for the capped Newton steps and one for the whole
 * position formula, stand beside the code under test. Angles in the elements are in degrees,
 * anomalies in radians and distances in AU.
 */
#include "app/astro/AstroOrbit.h"
#include "app/astro/AstroUtils.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace Astro {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The three angles are in degrees and the axis in AU. The mean anomaly and the epoch are left as
// AstroOrbit starts them, so a test that depends on their values sets them itself.
AstroOrbit Orbit(double e, double i, double node, double w, double a) {
    AstroOrbit o;
    o.eccentricity = e;
    o.inclination = i;
    o.ascendingNode = node;
    o.argPeriapsis = w;
    o.semiMajorAxis = a;
    return o;
}

struct OrientationCase {
    const char* name;
    AstroOrbit orbit;
    double M;
    Engine::Vector3d expected;
};

class OrbitOrientation : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(OrbitOrientation, PlacesTheBodyInTheYUpFrame) {
    const OrientationCase& c = GetParam();
    const Engine::Vector3d p = c.orbit.OrbitPositionAtMeanAnomaly(c.M);
    EXPECT_NEAR(p.x, c.expected.x, 1e-12);
    EXPECT_NEAR(p.y, c.expected.y, 1e-12);
    EXPECT_NEAR(p.z, c.expected.z, 1e-12);
}

// With a = 2 and e = 0.5 the periapsis lies at a(1 - e) = 1 on +X and the apoapsis at a(1 + e) = 3
// on -X, both measured from the focus. In the inclined case with the node at 90 degrees, the unit
// vector P becomes (0, sin 30, cos 30) = (0, 0.5, 0.866): the tilt lifts it and the node turns
// what is left of it toward Z.
INSTANTIATE_TEST_SUITE_P(
    Table, OrbitOrientation,
    ::testing::Values(
        OrientationCase{"CircleAtPeriapsis", Orbit(0, 0, 0, 0, 1), 0.0, {1, 0, 0}},
        OrientationCase{"CircleQuarterTurnGoesTowardZ", Orbit(0, 0, 0, 0, 1), kPi / 2, {0, 0, 1}},
        // The inclination tilts P (along +X here) up, not the textbook Q component.
        OrientationCase{"PolarOrbitStandsStraightAbove", Orbit(0, 90, 0, 0, 1), 0.0, {0, 1, 0}},
        OrientationCase{"PolarOrbitKeepsQInThePlane", Orbit(0, 90, 0, 0, 1), kPi / 2, {0, 0, 1}},
        OrientationCase{"AscendingNodeTurnsTowardZ", Orbit(0, 0, 90, 0, 1), 0.0, {0, 0, 1}},
        OrientationCase{"ArgumentOfPeriapsisTurnsTowardZ", Orbit(0, 0, 0, 90, 1), 0.0, {0, 0, 1}},
        OrientationCase{"NodeAndPeriapsisAddUp", Orbit(0, 0, 45, 45, 2), 0.0, {0, 0, 2}},
        OrientationCase{"ApoapsisOfAnEllipseOnMinusX", Orbit(0.5, 0, 0, 0, 2), kPi, {-3, 0, 0}},
        OrientationCase{"PeriapsisOfAnEllipse", Orbit(0.5, 0, 0, 0, 2), 0.0, {1, 0, 0}},
        OrientationCase{"InclinedNodeTurnedTiltsAlongTheNodeLine", Orbit(0, 30, 90, 0, 1), 0.0,
                        {0, 0.5, std::cos(kPi / 6)}},
        OrientationCase{"ZeroSemiMajorAxisIsTheOrigin", Orbit(0.5, 10, 20, 30, 0), 1.0, {0, 0, 0}}),
    Testing::CaseName());

// Newton's steps for E - e sin E = M without a tolerance: the reference for the step cap.
double PlainNewton(double M, double e, int steps) {
    // M is the first guess, so zero steps return M itself. For e below 1 the divisor 1 - e cos E
    // stays above zero.
    double E = M;
    for (int i = 0; i < steps; ++i) E -= (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
    return E;
}

struct StepCapCase {
    const char* name;
    double e;
    double M;
    int cap;
};

class KeplerStepCap : public ::testing::TestWithParam<StepCapCase> {};

TEST_P(KeplerStepCap, StopsAfterTheCapWhenTheToleranceIsNotMet) {
    const StepCapCase& c = GetParam();
    const double E = AstroUtils::IntegrateKepler(c.M, c.e);
    // Compared without a tolerance, so PlainNewton has to round just as IntegrateKepler does.
    // Rearranging its formula, even into an equal one, can break this in the last bit.
    EXPECT_EQ(E, PlainNewton(c.M, c.e, c.cap));
    // The case is hard enough that one step more would still change E.
    EXPECT_NE(E, PlainNewton(c.M, c.e, c.cap + 1));
}

// The cap is 4e + 2 cut to a whole number: 0.24 gives 2.96 and so 2 steps, 0.25 gives exactly 3,
// 0.7 gives 4.8 and so 4, 0.95 gives 5.8 and so 5. The first two rows stand on either side of a
// change of the cap.
INSTANTIATE_TEST_SUITE_P(Table, KeplerStepCap,
                         ::testing::Values(StepCapCase{"LowEccentricityTwoSteps", 0.24, 3.0, 2},
                                           StepCapCase{"QuarterThreeSteps", 0.25, 2.9, 3},
                                           StepCapCase{"HalfFourSteps", 0.7, 0.3, 4},
                                           StepCapCase{"HighFiveSteps", 0.95, 0.05, 5}),
                         Testing::CaseName());

TEST(IntegrateKepler, SolvesTheTextbookCase) {
    // e = 0.5, M = 1 takes four steps (the fourth below the tolerance).
    const double E = AstroUtils::IntegrateKepler(1.0, 0.5);
    EXPECT_NEAR(E, 1.498701, 1e-6);
    EXPECT_EQ(E, PlainNewton(1.0, 0.5, 4));
    // Putting the root back into Kepler's equation checks it without the reference: 1.498701 -
    // 0.498701 = 1.
    EXPECT_NEAR(E - 0.5 * std::sin(E), 1.0, 1e-12);
}

TEST(IntegrateKepler, CircleReturnsTheMeanAnomaly) {
    // With e = 0 the first guess already solves the equation, so the result has to be exact.
    EXPECT_EQ(AstroUtils::IntegrateKepler(1.234, 0.0), 1.234);
    // M is not reduced to one turn.
    EXPECT_EQ(AstroUtils::IntegrateKepler(100.0, 0.0), 100.0);
}

struct UnsolvedCase {
    const char* name;
    double e;
};

class KeplerUnsolved : public ::testing::TestWithParam<UnsolvedCase> {};

TEST_P(KeplerUnsolved, ReturnsTheMeanAnomalyUnchanged) {
    EXPECT_EQ(AstroUtils::IntegrateKepler(2.5, GetParam().e), 2.5);
}

// For these values the cap 4e + 2 gives no usable count of steps. At -0.3 it is 0.8, which is cut
// to 0. At 1e10 it is about 4e10, past the largest 32-bit int, and converting such a value, an
// infinity or a NaN to int is undefined, so the eccentricity has to be ruled out before the
// conversion.
INSTANTIATE_TEST_SUITE_P(Table, KeplerUnsolved,
                         ::testing::Values(UnsolvedCase{"CapBelowOne", -0.3}, UnsolvedCase{"PlusInfinity", kInf},
                                           UnsolvedCase{"MinusInfinity", -kInf}, UnsolvedCase{"NaN", kNaN},
                                           UnsolvedCase{"CapBeyondAnInt", 1e10},
                                           UnsolvedCase{"HugeNegative", -1e300}),
                         Testing::CaseName());

struct ToMeanCase {
    const char* name;
    double E;
    double e;
    double expected;
};

class EccentricToMean : public ::testing::TestWithParam<ToMeanCase> {};

TEST_P(EccentricToMean, UsesTheBranchOfTheConic) {
    const ToMeanCase& c = GetParam();
    EXPECT_NEAR(AstroUtils::EccentricAnomalyToMeanAnomaly(c.E, c.e), c.expected, 1e-12);
}

// The ellipse uses E - e sin E and the hyperbola e sinh E - E. For the parabola the half-angle
// tangent is tan(pi / 4) = 1, and 1/2 + 1/6 = 2/3.
INSTANTIATE_TEST_SUITE_P(
    Table, EccentricToMean,
    ::testing::Values(ToMeanCase{"Ellipse", 1.0, 0.5, 1.0 - 0.5 * std::sin(1.0)},
                      ToMeanCase{"Hyperbola", 1.0, 2.0, 2.0 * std::sinh(1.0) - 1.0},
                      ToMeanCase{"ParabolaQuarter", kPi / 2, 1.0, 2.0 / 3.0}),
    Testing::CaseName());

TEST(MeanAnomaly, IsTheElementAtEpochAndGrowsByTheMeanMotion) {
    AstroOrbit o = Orbit(0.1, 0, 0, 0, 1);
    o.meanAnomaly = 30.0;
    o.epoch = 100.0;
    AstroBody sun;
    sun.mass = 2e30;
    EXPECT_DOUBLE_EQ(o.MeanAnomalyAtTime(sun, AstroTime(100.0)), 30.0 * kPi / 180.0);
    // Worked through: GM is 6.67408e-11 x 2e30 = 1.335e20, and the root of GM / a^3 with a =
    // 1.496e11 m is 1.997e-7 rad/s. Times 86,400 s that is 0.01725 rad or 0.988 degrees a day, so
    // a turn takes 360 / 0.988 = 364.2 days. In 3650 days the anomaly grows by about 3608 degrees,
    // which with the starting 30 passes the ten turns (20 pi) asked for below.
    const double perDay = (o.MeanAnomalyAtTime(sun, AstroTime(101.0)) - o.MeanAnomalyAtTime(sun, AstroTime(100.0))) *
                          180.0 / kPi;
    EXPECT_NEAR(perDay, 0.988, 0.0005);
    // Unreduced, however many turns.
    EXPECT_GT(o.MeanAnomalyAtTime(sun, AstroTime(100.0 + 3650.0)), 20 * kPi);
    EXPECT_NEAR(o.OrbitPeriod(sun), 364.2, 0.1);
    EXPECT_NEAR(o.OrbitPeriod(sun) * perDay, 360.0, 1e-6);
}

TEST(MeanAnomaly, PositionAtTimeIsPositionAtItsMeanAnomaly) {
    AstroOrbit o = Orbit(0.3, 12, 40, 70, 5.2);
    o.meanAnomaly = 80.0;
    o.epoch = -20.0;
    AstroBody sun;
    sun.mass = 1.989e30;
    const AstroTime t(1234.5);
    // Exact equality: the path by time may add nothing of its own beyond working out the mean
    // anomaly.
    EXPECT_EQ(o.OrbitPositionAtTime(sun, t), o.OrbitPositionAtMeanAnomaly(o.MeanAnomalyAtTime(sun, t)));
}

TEST(BodyScale, IsTheRadiusInAstronomicalUnits) {
    AstroBody b;
    b.radius = 1.496e7;
    // 1.496e7 m over 1.496e11 m per AU is 1e-4.
    EXPECT_EQ(b.BodyScale(), Engine::Vector3(1e-4f));
    EXPECT_EQ(AstroBody{}.BodyScale(), Engine::Vector3(0.0f));
    b.mass = 5.0;
    EXPECT_EQ(b.BodyMass(), 5.0);
    EXPECT_EQ(AstroUtils::GravitationalParameter(b), 5.0 * 6.67408e-11);
}

struct OpenOrbitCase {
    const char* name;
    double e;
};

class OpenOrbit : public ::testing::TestWithParam<OpenOrbitCase> {};

// An eccentricity of 1 or more has no closed ellipse, so the position must be the one for
// MaxEccentricity. Exact equality holds only if the eccentricity is replaced before anything is
// derived from it. The anomalies include negative ones and ones past a full turn.
TEST_P(OpenOrbit, IsPlacedOnTheNearParabolicEllipse) {
    for (double M : {-7.0, -0.1, 0.0, 0.2, 3.0, 40.0}) {
        const Engine::Vector3d p = Orbit(GetParam().e, 20, 30, 40, 3).OrbitPositionAtMeanAnomaly(M);
        const Engine::Vector3d q = Orbit(AstroOrbit::MaxEccentricity, 20, 30, 40, 3).OrbitPositionAtMeanAnomaly(M);
        EXPECT_EQ(p, q) << "M = " << M;
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OpenOrbit,
                         ::testing::Values(OpenOrbitCase{"Parabola", 1.0}, OpenOrbitCase{"Hyperbola", 1.5},
                                           OpenOrbitCase{"Infinite", kInf}),
                         Testing::CaseName());

struct BadElementsCase {
    const char* name;
    AstroOrbit orbit;
    double mass;
};

class BadElements : public ::testing::TestWithParam<BadElementsCase> {};

TEST_P(BadElements, GiveTheOrigin) {
    AstroBody parent;
    parent.mass = GetParam().mass;
    const Engine::Vector3d p = GetParam().orbit.OrbitPositionAtTime(parent, AstroTime(10.0));
    // This also rules out NaN, which compares unequal to everything, itself included.
    EXPECT_EQ(p, Engine::Vector3d(0.0));
}

// Takes the orbit by value and returns it, so that a table row can set the epoch within an
// expression.
AstroOrbit WithEpoch(AstroOrbit o, double epoch) {
    o.epoch = epoch;
    return o;
}

// Each row spoils one input and keeps the others usable, so a failure points at that input. Minus
// infinity belongs here, while plus infinity counts as an open orbit and is placed on the limiting
// ellipse.
INSTANTIATE_TEST_SUITE_P(
    Table, BadElements,
    ::testing::Values(BadElementsCase{"NaNEccentricity", Orbit(kNaN, 0, 0, 0, 1), 2e30},
                      BadElementsCase{"NaNInclination", Orbit(0.1, kNaN, 0, 0, 1), 2e30},
                      BadElementsCase{"InfiniteAxis", Orbit(0.1, 0, 0, 0, kInf), 2e30},
                      BadElementsCase{"NegativeAxis", Orbit(0.1, 0, 0, 0, -1), 2e30},
                      BadElementsCase{"NegativeMass", Orbit(0.1, 0, 0, 0, 1), -2e30},
                      BadElementsCase{"NaNEpoch", WithEpoch(Orbit(0.1, 0, 0, 0, 1), kNaN), 2e30},
                      BadElementsCase{"MinusInfiniteEccentricity", Orbit(-kInf, 0, 0, 0, 1), 2e30}),
    Testing::CaseName());

// The distance from the focus is a(1 - e cos E) whatever the three angles are, since turning a
// vector keeps its length. This lets the angles be random without a second copy of the rotation.
// The fixed seed makes a failing orbit number repeatable.
TEST(OrbitSweep, RandomEllipsesLieAtTheRadiusOfTheirEccentricAnomaly) {
    std::mt19937_64 random(20240229);
    std::uniform_real_distribution<double> ecc(0.0, 0.95);
    std::uniform_real_distribution<double> angle(-720.0, 720.0);
    std::uniform_real_distribution<double> axis(0.01, 40.0);
    std::uniform_real_distribution<double> days(-40'000.0, 40'000.0);
    std::uniform_real_distribution<double> logMass(20.0, 31.0);
    for (int n = 0; n < 2000; ++n) {
        AstroOrbit o = Orbit(ecc(random), angle(random), angle(random), angle(random), axis(random));
        o.meanAnomaly = angle(random);
        o.epoch = days(random);
        AstroBody parent;
        parent.mass = std::pow(10.0, logMass(random));
        const AstroTime t(days(random));
        const double M = o.MeanAnomalyAtTime(parent, t);
        const double E = AstroUtils::IntegrateKepler(M, o.eccentricity);
        const Engine::Vector3d p = o.OrbitPositionAtTime(parent, t);
        const double expected = o.semiMajorAxis * (1.0 - o.eccentricity * std::cos(E));
        ASSERT_NEAR(glm::length(p), expected, 1e-9 * o.semiMajorAxis) << "orbit " << n;
        // The same instant gives the same position.
        ASSERT_EQ(p, o.OrbitPositionAtTime(parent, t));
    }
}

// A mean anomaly of many turns, forward or back, gives the position that the position formula
// gives when it is worked through as it stands: Newton's method on the unreduced M with the
// step cap, the ellipse in metres, turned by the three angles, divided back into AU.
Engine::Vector3d PositionWorkedThrough(const AstroOrbit& o, double M) {
    const double am = o.semiMajorAxis * 1.496e11;
    const double e = o.eccentricity;
    // The same cap as in the step table: e = 0.64 gives 4.56 and so 4 steps. The loop may stop
    // short of full convergence, and the reference has to stop there too.
    const int steps = static_cast<int>(4.0 * e + 2.0);
    double E = M;
    for (int n = 0; n < steps; ++n) {
        const double delta = (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
        E -= delta;
        // Tested after the step has been applied, so the last small correction still counts.
        if (std::fabs(delta) < 1e-6) break;
    }
    // Measured from the focus, not the centre of the ellipse: at E = 0 x is a(1 - e) and y is 0.
    const double x = am * (std::cos(E) - e), y = am * std::sin(E) * std::sqrt(1.0 - e * e);
    const double w = o.argPeriapsis * kPi / 180.0, i = o.inclination * kPi / 180.0;
    const double node = o.ascendingNode * kPi / 180.0;
    // P and Q are the position after the turn by the argument of periapsis. Below, only P is
    // tilted by the inclination, so only P contributes to the height y; the node then turns the
    // rest within the XZ plane.
    const double P = std::cos(w) * x - std::sin(w) * y, Q = std::sin(w) * x + std::cos(w) * y;
    return {(std::cos(node) * std::cos(i) * P - std::sin(node) * Q) / 1.496e11, (std::sin(i) * P) / 1.496e11,
            (std::cos(node) * Q + std::sin(node) * std::cos(i) * P) / 1.496e11};
}

struct ManyTurnsCase {
    const char* name;
    AstroOrbit orbit;
    double M;
    double tolerance;  // AU per AU of semi-major axis: the rounding of an M of that size
};

class ManyTurns : public ::testing::TestWithParam<ManyTurnsCase> {};

TEST_P(ManyTurns, GiveThePositionOfTheFormulaWorkedThrough) {
    const ManyTurnsCase& c = GetParam();
    const Engine::Vector3d p = c.orbit.OrbitPositionAtMeanAnomaly(c.M);
    const Engine::Vector3d expected = PositionWorkedThrough(c.orbit, c.M);
    EXPECT_NEAR(glm::length(p - expected), 0.0, c.tolerance * c.orbit.semiMajorAxis)
        << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
}

// The tolerance grows with M because neighbouring doubles lie further apart: about 1.2e-10 near
// 7.3e5, hence 1e-9, and about 6e-8 near 3.1e8, hence 1e-6. The rows just past a turn and at half
// a turn try the places where bringing M back into one turn could go wrong, in both directions.
INSTANTIATE_TEST_SUITE_P(
    Table, ManyTurns,
    ::testing::Values(ManyTurnsCase{"JustPastOneTurn", Orbit(0.0167, 0.0, 90.0, 12.9, 1.0), 2.0 * kPi + 1e-3, 1e-12},
                      ManyTurnsCase{"JustPastMinusOneTurn", Orbit(0.3, 20.0, 40.0, 60.0, 2.0), -2.0 * kPi - 1e-3, 1e-12},
                      ManyTurnsCase{"HalfATurnPastSeveral", Orbit(0.64, 7.0, 50.0, 12.8, 3.5), 7.0 * kPi, 1e-12},
                      ManyTurnsCase{"SeveralTurnsBack", Orbit(0.5, -10.0, 200.0, -30.0, 0.4), -50.3, 1e-12},
                      ManyTurnsCase{"MoonOverMillennia", Orbit(0.0554, 5.16, 125.08, 318.15, 0.00257), 7.3e5 + 0.7, 1e-9},
                      ManyTurnsCase{"MoonBackOverMillennia", Orbit(0.0554, 5.16, 125.08, 318.15, 0.00257), -7.3e5 - 0.7,
                                    1e-9},
                      ManyTurnsCase{"LowOrbitOverMillennia", Orbit(0.001, 51.6, 30.0, 90.0, 4.5e-5), 3.1e8 + 0.2, 1e-6}),
    Testing::CaseName());

// M stays within one turn here, unlike in the cases of many turns above. The two solvers may
// differ by rounding, so their results are compared with a tolerance.
TEST(SolveKepler, AgreesWithIntegrateKeplerAndGivesTheSineAndCosineOfItsResult) {
    std::mt19937_64 random(20240301);
    std::uniform_real_distribution<double> ecc(0.0, 0.999);
    std::uniform_real_distribution<double> anomaly(-kPi, kPi);
    for (int n = 0; n < 20000; ++n) {
        // Near-circular orbits as often as eccentric ones: their steps are the small ones.
        const double e = n % 2 == 0 ? ecc(random) : ecc(random) * 0.02;
        const double M = anomaly(random);
        double sinE = 0.0, cosE = 0.0;
        const double E = AstroUtils::SolveKepler(M, e, sinE, cosE);
        ASSERT_NEAR(E, AstroUtils::IntegrateKepler(M, e), 1e-12) << "e " << e << ", M " << M;
        // 1e-15 is only a few rounding units near 1, so the sine and cosine must belong to the
        // returned E and not to the guess before the last step.
        ASSERT_NEAR(sinE, std::sin(E), 1e-15) << "e " << e << ", M " << M;
        ASSERT_NEAR(cosE, std::cos(E), 1e-15) << "e " << e << ", M " << M;
    }
}

// Each of the fields is changed on an orbit that has been used already; its next position
// is that of an orbit made with the new value.
struct FieldChangeCase {
    const char* name;
    void (*change)(AstroOrbit&);
};

class FieldChange : public ::testing::TestWithParam<FieldChangeCase> {};

TEST_P(FieldChange, TakesEffectAtTheNextCall) {
    const AstroOrbit before = Orbit(0.2, 12.0, 40.0, 75.0, 1.7);
    AstroOrbit used = before;
    // Using the orbit first gives it the chance to keep values derived from the old fields; such
    // values must not outlive the change.
    const Engine::Vector3d first = used.OrbitPositionAtMeanAnomaly(0.8);
    ASSERT_EQ(first, before.OrbitPositionAtMeanAnomaly(0.8));

    GetParam().change(used);
    AstroOrbit fresh = before;
    // The same change on an orbit that has not yet been asked for a position gives the reference.
    GetParam().change(fresh);
    const AstroOrbit copy = used;  // a copy made after the change places the same way
    const Engine::Vector3d changed = used.OrbitPositionAtMeanAnomaly(0.8);
    // Without this a change that had no effect at all would pass the comparison with the fresh
    // orbit.
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed, AstroOrbit(fresh).OrbitPositionAtMeanAnomaly(0.8));
    EXPECT_EQ(copy.OrbitPositionAtMeanAnomaly(0.8), changed);

    // And back: the first position again.
    used = before;
    EXPECT_EQ(used.OrbitPositionAtMeanAnomaly(0.8), first);
}

// The angles are changed singly and together, and once along with the axis, so that a check for
// changes which looks at only some of the fields is caught.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldChange,
    ::testing::Values(FieldChangeCase{"ArgPeriapsis", [](AstroOrbit& o) { o.argPeriapsis = 200.0; }},
                      FieldChangeCase{"Inclination", [](AstroOrbit& o) { o.inclination = 80.0; }},
                      FieldChangeCase{"AscendingNode", [](AstroOrbit& o) { o.ascendingNode = -30.0; }},
                      FieldChangeCase{"AllThreeAngles",
                                      [](AstroOrbit& o) {
                                          o.argPeriapsis = 1.0;
                                          o.inclination = 2.0;
                                          o.ascendingNode = 3.0;
                                      }},
                      FieldChangeCase{"InclinationAndTheAxis",
                                      [](AstroOrbit& o) {
                                          o.inclination = 0.0;
                                          o.semiMajorAxis = 3.0;
                                      }},
                      FieldChangeCase{"Eccentricity", [](AstroOrbit& o) { o.eccentricity = 0.6; }},
                      FieldChangeCase{"SemiMajorAxis", [](AstroOrbit& o) { o.semiMajorAxis = 0.4; }}),
    Testing::CaseName());

TEST(FieldChange, AnAngleThatBecomesNaNGivesTheOriginAndAFiniteOneAPositionAgain) {
    AstroOrbit o = Orbit(0.1, 10.0, 20.0, 30.0, 1.0);
    const Engine::Vector3d first = o.OrbitPositionAtMeanAnomaly(1.0);
    o.ascendingNode = kNaN;
    EXPECT_EQ(o.OrbitPositionAtMeanAnomaly(1.0), Engine::Vector3d(0.0));
    // Asked twice, because NaN never equals itself: the answer has to be the origin both when the
    // angle has just changed and when it has stayed NaN.
    EXPECT_EQ(o.OrbitPositionAtMeanAnomaly(1.0), Engine::Vector3d(0.0));
    o.ascendingNode = 20.0;
    EXPECT_EQ(o.OrbitPositionAtMeanAnomaly(1.0), first);
}

}  // namespace
}  // namespace Astro
