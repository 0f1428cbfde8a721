/*
 * Drives a tree of real components through a world and compares what ends up in the transforms
 * with values worked out apart from the walk. Placement goes from the root's SetSystemTime down
 * through the child entries and is checked against the orbit formula for the same instant. Scales
 * take two steps: a setter derives targets down the tree at once, then world steps glide the
 * current values toward them and write them out. Fields assigned on the root reach the nodes
 * before the first frame, so tests that step the world can simply set them.
 */
#include "tests/app/astro/SolarTree.h"

#include "engine/core/Log.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using Astro::AstroTime;
using Engine::LogCapture;
using Engine::LogType;
using Engine::Vector3;
using Testing::MakeBody;
using Testing::MakeOrbit;

constexpr const char* kMissingRoot = "AstroRootSystem doesn't have AstroSatelliteSystem component";

// The Sun with the Earth and Jupiter, and the Moon under the Earth. Members are initialised in
// declaration order: the world before what is built in it, the log before the nodes so that it
// catches their creation entries, and the Earth before the Moon that hangs on it. Tests rely on
// the resulting indices: sun->children[0] is the Earth, sun->children[1] is Jupiter and
// earth.children[0] is the Moon.
class Tree : public ::testing::Test {
protected:
    // The nodes here have no element info; their creation steps say so. The tests below
    // look at what placement and scaling write.
    Tree() { log.Clear(); }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Testing::SolarTree tree{world};
    LogCapture log;

    AstroSatelliteSystem& earth = tree.AddChild(*tree.sun, "Earth", MakeOrbit(0.0167, 0.0, -11.26, 114.2, 358.6, 1.0));
    AstroSatelliteSystem& moon = AddMoon();
    AstroSatelliteSystem& jupiter = tree.AddChild(*tree.sun, "Jupiter", MakeOrbit(0.0489, 1.3, 100.5, 273.9, 20.0, 5.2));

    AstroSatelliteSystem& AddMoon() {
        earth.barycenter = MakeBody(5.972e24, 6.371e6);
        return tree.AddChild(earth, "Moon", MakeOrbit(0.0549, 5.145, 125.08, 318.15, 135.27, 0.00257));
    }

    static Vector3 Local(const AstroSatelliteSystem& node) { return node.GetTransform().LocalPosition(); }
    // Works the position out straight from the child entry's orbit and the parent's barycenter,
    // then narrows it to single precision, which lets the tests compare exactly instead of with a
    // tolerance.
    static Vector3 Expected(const AstroSatelliteSystem& parent, size_t child, double t) {
        return Vector3(parent.children[child].orbit.OrbitPositionAtTime(parent.barycenter, AstroTime(t)));
    }
};

TEST_F(Tree, PlacementPutsEveryChildOnItsOrbitAroundItsOwnParent) {
    tree.root->SetSystemTime(AstroTime(8000.25));
    EXPECT_EQ(Local(earth), Expected(*tree.sun, 0, 8000.25));
    EXPECT_EQ(Local(jupiter), Expected(*tree.sun, 1, 8000.25));
    EXPECT_EQ(Local(moon), Expected(earth, 0, 8000.25));  // around the Earth's mass
    // With an eccentricity of 0.0549 the distance stays between 0.945 and 1.055 times the axis, so
    // 6 % covers the whole orbit.
    EXPECT_NEAR(glm::length(Local(moon)), 0.00257f, 0.00257f * 0.06f);
    EXPECT_EQ(log.Entries().size(), 0u);  // no viewpoints in this scene: skipped quietly
}

// Jumps to another instant in between, so a position that depended on the previous one would show
// up in the exact comparison.
TEST_F(Tree, PlacingTwiceForOneInstantGivesTheSamePositions) {
    tree.root->SetSystemTime(AstroTime(123.0));
    const std::vector<Vector3> first = {Local(earth), Local(moon), Local(jupiter)};
    tree.root->SetSystemTime(AstroTime(9999.0));
    tree.root->SetSystemTime(AstroTime(123.0));
    EXPECT_EQ(first, (std::vector<Vector3>{Local(earth), Local(moon), Local(jupiter)}));
}

TEST_F(Tree, TheViewpointsArePinnedAfterEveryChildPlacement) {
    // TopSpot orbits first, so later placements pin it again; TopSpotJupiter orbits Jupiter.
    AstroSatelliteSystem& topSpot = tree.AddChild(*tree.sun, "TopSpot", MakeOrbit(0.0, 0.0, 0.0, 0.0, 45.0, 1.5));
    std::swap(tree.sun->children.front(), tree.sun->children.back());
    jupiter.barycenter = MakeBody(1.898e27, 6.99e7);
    AstroSatelliteSystem& jupiterSpot =
        tree.AddChild(jupiter, "TopSpotJupiter", MakeOrbit(0.0, 30.0, 0.0, 0.0, 10.0, 0.01));
    log.Clear();

    tree.root->SetSystemTime(AstroTime(42.0));
    EXPECT_EQ(Local(topSpot), Vector3(0.0f, 3.0f, 0.0f));
    const Vector3 orbitSays = Expected(jupiter, 0, 42.0);
    // The inclination of 30 degrees gives the orbit a height of its own. If that were already
    // 0.05, the pin checked below would prove nothing; x and z stay as the orbit gives them.
    EXPECT_NE(orbitSays.y, 0.05f);
    EXPECT_EQ(Local(jupiterSpot), Vector3(orbitSays.x, 0.05f, orbitSays.z));
    EXPECT_EQ(log.Entries().size(), 0u);

    // The order of children does not matter.
    std::swap(tree.sun->children.front(), tree.sun->children.back());
    tree.root->SetSystemTime(AstroTime(43.0));
    EXPECT_EQ(Local(topSpot), Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(Local(jupiterSpot).y, 0.05f);
}

TEST_F(Tree, ViewpointsOutsideTheTreeArePinnedByAnyNodeWithChildren) {
    // Both viewpoints are plain objects without a node or a child entry, so only their names can
    // lead the placement to them.
    Engine::SceneObject& spot = world.CreateObject("Satellite (TopSpot)");
    spot.GetTransform().SetLocalPosition({7.0f, 7.0f, 7.0f});
    Engine::SceneObject& spot2 = world.CreateObject("Satellite (TopSpotJupiter)");
    spot2.GetTransform().SetLocalPosition({7.0f, 7.0f, 7.0f});
    tree.sun->children.clear();
    tree.root->SetSystemTime(AstroTime(1.0));  // a node without children pins nothing
    EXPECT_EQ(spot.GetTransform().LocalPosition(), Vector3(7.0f));
    // Calls the Earth's node directly: the Sun's list is empty now, but the Earth still has the
    // Moon, and one child is enough to pin both.
    earth.UpdateSatelliteSystem(AstroTime(1.0));
    EXPECT_EQ(spot.GetTransform().LocalPosition(), Vector3(0.0f, 3.0f, 0.0f));
    // Only the height is replaced here, (7, 7, 7) to (7, 0.05, 7), while TopSpot has all three
    // coordinates set.
    EXPECT_EQ(spot2.GetTransform().LocalPosition(), Vector3(7.0f, 0.05f, 7.0f));
    // An inactive viewpoint is not found.
    spot.SetActive(false);
    spot.GetTransform().SetLocalPosition({7.0f, 7.0f, 7.0f});
    earth.UpdateSatelliteSystem(AstroTime(1.0));
    EXPECT_EQ(spot.GetTransform().LocalPosition(), Vector3(7.0f));
}

TEST_F(Tree, MissingChildReferencesSkipOnlyTheirStep) {
    tree.sun->children[0].satelliteTransform = nullptr;  // the Earth is not moved...
    tree.root->SetSystemTime(AstroTime(300.0));
    EXPECT_EQ(Local(earth), Vector3(0.0f));
    EXPECT_EQ(Local(moon), Expected(earth, 0, 300.0));  // ...but its subtree is
    EXPECT_EQ(Local(jupiter), Expected(*tree.sun, 1, 300.0));

    tree.sun->children[0].satelliteSystem = nullptr;
    tree.root->SetSystemTime(AstroTime(301.0));
    // The clock went on to 301, yet the Moon still holds its place for 300, because the walk
    // reaches it only through the Earth's entry.
    EXPECT_EQ(Local(moon), Expected(earth, 0, 300.0));  // no recursion into it

    // Jupiter's entry stays in the list with references to what is gone. The calls that follow
    // cover placement, target derivation and the per-frame scaling, and they must pass over it
    // without a log entry.
    world.DestroyImmediate(&jupiter.GetSceneObject());  // a destroyed child
    tree.root->SetSystemTime(AstroTime(302.0));
    tree.root->SetVisualScale(3.0f);
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(Tree, PositionsThatDoNotFitSinglePrecisionAreNotWritten) {
    earth.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // A float ends near 3.4e38, so 1e40 would become infinite when narrowed; the old position (1,
    // 2, 3) must survive.
    tree.sun->children[0].orbit.semiMajorAxis = 1e40;  // finite in double, not in float
    tree.root->SetSystemTime(AstroTime(5.0));
    EXPECT_EQ(Local(earth), Vector3(1.0f, 2.0f, 3.0f));
    // A NaN eccentricity fails earlier: the orbit itself yields no position, and the origin is
    // written instead of the old value being kept.
    tree.sun->children[0].orbit.eccentricity = std::numeric_limits<double>::quiet_NaN();
    tree.sun->children[0].orbit.semiMajorAxis = 1.0;
    tree.root->SetSystemTime(AstroTime(5.0));
    EXPECT_EQ(Local(earth), Vector3(0.0f));  // no finite position: the origin
}

TEST_F(Tree, ANodeListedAmongItsOwnDescendantsIsSkippedThere) {
    // The Moon lists the Sun twice: without a guard the walk would never end.
    SatelliteSystemChild loop = tree.sun->children[1];
    loop.satelliteSystem = tree.sun;
    moon.children.push_back(loop);
    moon.children.push_back(loop);
    for (int i = 0; i < 3; ++i) {
        tree.root->SetSystemTime(AstroTime(2.0));
        tree.root->SetVisualScale(5.0f);
    }
    // Three rounds of two walks meet the two looping entries and still leave a single error.
    EXPECT_EQ(log.CountType(LogType::Error), 1);  // said once, not every frame
    EXPECT_EQ(Local(jupiter), Expected(*tree.sun, 1, 2.0));
    EXPECT_EQ(Local(moon), Expected(earth, 0, 2.0));
    EXPECT_EQ(moon.TargetChildOrbitScale(), Vector3(5.0f));
}

// ---------------------------------------------------------------- scales

struct VisualCase {
    const char* name;
    double radius;     // m
    float factor;      // visualScaleFactor
    float systemScale;
    float visualScale;
    float expected;    // per component
};

class VisualTarget : public ::testing::TestWithParam<VisualCase> {};

TEST_P(VisualTarget, BlendsTheRadiusInAuByTheFactor) {
    const VisualCase& c = GetParam();
    Engine::World world;
    world.CreateScene("SolarSystemScene");
    Testing::SolarTree tree(world);
    AstroSatelliteSystem& body = tree.AddChild(*tree.sun, "Body", MakeOrbit(0, 0, 0, 0, 0, 1));
    body.barycenter.radius = c.radius;
    tree.AddVisual(body, c.factor);
    // Set first, because SetVisualScale uses the root's system scale while it derives the targets.
    tree.root->systemScale = c.systemScale;
    tree.root->SetVisualScale(c.visualScale);
    const Vector3 target = body.TargetVisualScale();
    EXPECT_NEAR(target.x, c.expected, c.expected * 1e-5f);
    EXPECT_EQ(target.x, target.y);
    EXPECT_EQ(target.x, target.z);
    EXPECT_EQ(body.TargetChildOrbitScale(), Vector3(c.visualScale));
}

// 1.496e7 m is 1e-4 AU. With scales 10 and 100, factor 1 gives 1000 * 1e-4 = 0.1, factor 0.5 gives
// (1 + 999 * 0.5) * 1e-4 = 500.5e-4, and factor 0 leaves 1e-4. The zero radius gives 0.01 * 1000 =
// 10.
INSTANTIATE_TEST_SUITE_P(
    Table, VisualTarget,
    ::testing::Values(VisualCase{"TheWorkedExample", 1.496e7, 1.0f, 10.0f, 100.0f, 0.1f},
                      VisualCase{"ZeroRadiusUsesOneHundredth", 0.0, 1.0f, 10.0f, 100.0f, 10.0f},
                      VisualCase{"NegativeRadiusUsesOneHundredth", -5.0, 1.0f, 1.0f, 1.0f, 0.01f},
                      VisualCase{"FactorZeroKeepsTheRadius", 1.496e7, 0.0f, 10.0f, 100.0f, 1e-4f},
                      VisualCase{"HalfFactorBlends", 1.496e7, 0.5f, 10.0f, 100.0f, 500.5f * 1e-4f},
                      VisualCase{"UnitScalesKeepTheRadius", 1.496e7, 1.0f, 1.0f, 1.0f, 1e-4f}),
    Testing::CaseName());

TEST_F(Tree, WithoutAVisualTransformOnlyTheOrbitTargetChanges) {
    tree.root->SetVisualScale(50.0f);
    EXPECT_EQ(earth.TargetVisualScale(), Vector3(1.0f));
    EXPECT_EQ(earth.TargetChildOrbitScale(), Vector3(50.0f));
}

TEST_F(Tree, SetSystemScaleDerivesEveryBodyTargetAgain) {
    earth.barycenter.radius = 1.496e7;  // 1e-4 AU
    moon.barycenter.radius = 1.496e7;
    tree.AddVisual(earth, 1.0f);
    tree.AddVisual(moon, 1.0f);
    tree.root->systemScale = 10.0f;
    tree.root->SetVisualScale(100.0f);
    EXPECT_NEAR(earth.TargetVisualScale().x, 0.1f, 1e-6f);
    // Stores the new scale and walks the tree again with the visual scale kept in the root, so
    // both bodies go from 0.1 to 100 * 20 * 1e-4 = 0.2 without a further call.
    tree.root->SetSystemScale(20.0f);
    EXPECT_EQ(tree.root->systemScale, 20.0f);
    EXPECT_EQ(tree.root->visualScale, 100.0f);
    EXPECT_NEAR(earth.TargetVisualScale().x, 100.0f * 20.0f * 1e-4f, 1e-5f);
    EXPECT_NEAR(moon.TargetVisualScale().x, 100.0f * 20.0f * 1e-4f, 1e-5f);
    EXPECT_EQ(tree.sun->TargetSystemScale(), Vector3(20.0f));
    EXPECT_EQ(earth.TargetSystemScale(), Vector3(1.0f));  // only the root's
}

TEST_F(Tree, SetVisualScaleWithoutRecursionKeepsTheChildrensTargets) {
    tree.AddVisual(earth, 1.0f);
    // The second argument decides whether the walk goes on into the children: with false the Moon
    // keeps its 1 while the Earth goes to 8.
    earth.SetVisualScale(8.0f, false, 2.0f);
    EXPECT_EQ(earth.TargetChildOrbitScale(), Vector3(8.0f));
    EXPECT_EQ(moon.TargetChildOrbitScale(), Vector3(1.0f));
    EXPECT_EQ(moon.TargetVisualScale(), Vector3(1.0f));
    earth.SetVisualScale(8.0f, true, 2.0f);
    EXPECT_EQ(moon.TargetChildOrbitScale(), Vector3(8.0f));
}

TEST_F(Tree, NonFiniteScalesAreIgnored) {
    tree.AddVisual(earth, 1.0f);
    // A scale that is not finite leaves the earlier target in place. A NaN let through would stay
    // in the glide for good, since each step starts from the last value.
    earth.SetVisualScale(std::numeric_limits<float>::quiet_NaN(), true, 1.0f);
    earth.SetSystemScale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(earth.TargetChildOrbitScale(), Vector3(1.0f));
    EXPECT_EQ(earth.TargetSystemScale(), Vector3(1.0f));
    // In AU this is still about 6.7e288, far past what a float holds, so a straight conversion
    // would give infinity.
    earth.barycenter.radius = 1e300;  // a radius beyond single precision
    earth.SetVisualScale(2.0f, false, 1.0f);
    EXPECT_TRUE(std::isfinite(earth.TargetVisualScale().x));
}

TEST_F(Tree, OrbitObjectsFollowTheChildOrbitScaleByTheirFactor) {
    // An orbit object goes to 1 + (100 - 1) * factor: 50.5 for 0.5 and 100 for 1. A factor of zero
    // or below leaves the transform to whoever set it, which is why Jupiter's hand-set 3 must
    // stay.
    tree.sun->children[0].scaleWithVisualFactor = 0.5f;   // Earth's orbit
    tree.sun->children[1].scaleWithVisualFactor = 0.0f;   // Jupiter's orbit: never touched
    earth.children[0].scaleWithVisualFactor = 1.0f;       // the Moon's orbit
    Engine::Transform& jupiterOrbit = *tree.sun->children[1].satelliteOrbitTransform;
    jupiterOrbit.SetLocalScale(Vector3(3.0f));
    tree.root->visualScale = 100.0f;
    world.StepFrames(600, 1.0f / 60.0f);  // long enough to arrive
    EXPECT_NEAR(tree.sun->children[0].satelliteOrbitTransform->LocalScale().x, 50.5f, 1e-3f);
    EXPECT_NEAR(earth.children[0].satelliteOrbitTransform->LocalScale().x, 100.0f, 1e-3f);
    EXPECT_EQ(jupiterOrbit.LocalScale(), Vector3(3.0f));
    tree.sun->children[1].scaleWithVisualFactor = -1.0f;
    world.StepFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(jupiterOrbit.LocalScale(), Vector3(3.0f));
}

TEST_F(Tree, TheVisualTransformTakesTheBodyScale) {
    earth.barycenter.radius = 1.496e7;
    Engine::Transform& body = tree.AddVisual(earth, 1.0f);
    tree.root->systemScale = 10.0f;
    tree.root->visualScale = 100.0f;
    world.StepFrames(600, 1.0f / 60.0f);
    EXPECT_NEAR(body.LocalScale().x, 0.1f, 1e-5f);
    EXPECT_NEAR(tree.sun->GetTransform().LocalScale().x, 10.0f, 1e-4f);
    // The body scale goes to the visual transform and not to the node, where it would also scale
    // the child orbits hanging below.
    EXPECT_EQ(earth.GetTransform().LocalScale(), Vector3(1.0f));
}

struct GlideCase {
    const char* name;
    int frames;       // at 60 frames per second
    float remaining;  // share of the change still to go
    float tolerance;
};

class SystemScaleGlide : public ::testing::TestWithParam<GlideCase> {};

TEST_P(SystemScaleGlide, LeavesTheShareOfTheChangeWithoutOvershooting) {
    const GlideCase& c = GetParam();
    Engine::World world;
    world.CreateScene("SolarSystemScene");
    Testing::SolarTree tree(world);
    tree.root->systemScale = 10.0f;  // applied before the first frame; the scale starts at 1
    float previous = 1.0f;
    for (int i = 0; i < c.frames; ++i) {
        world.Step(1.0f / 60.0f);
        const float now = tree.sun->GetTransform().LocalScale().x;
        ASSERT_GE(now, previous);
        ASSERT_LE(now, 10.0f);
        previous = now;
    }
    // The whole change is 10 - 1 = 9, so this is the share of it still ahead: 1 at the start, 0 on
    // arrival.
    EXPECT_NEAR((10.0f - previous) / 9.0f, c.remaining, c.tolerance);
}

// The shares match a critically damped glide with a smooth time of 0.5 s, (1 + 4t) * exp(-4t): 3 *
// exp(-2) = 0.406 after half a second, 5 * exp(-4) = 0.092 after one second and 9 * exp(-8) =
// 0.003 after two. Another smooth time needs another table.
INSTANTIATE_TEST_SUITE_P(Table, SystemScaleGlide,
                         ::testing::Values(GlideCase{"HalfASecond", 30, 0.41f, 0.01f},
                                           GlideCase{"OneSecond", 60, 0.092f, 0.003f},
                                           GlideCase{"TwoSeconds", 120, 0.003f, 0.001f},
                                           GlideCase{"TenSecondsArrived", 600, 0.0f, 1e-6f}),
                         Testing::CaseName());

// A glide that has arrived is not stepped again; what it holds and writes must stay what a
// step every frame gives, bit for bit, through a rest, steps of zero, a target of -0 and a
// target changed after the rest.
struct RestPhase {
    float target;
    int frames;
    float step;  // seconds
};

struct RestCase {
    const char* name;
    // Phases run one after another in the same world with the speed carried over, so each starts
    // from what the one before left.
    std::vector<RestPhase> phases;
};

class GlideAtRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(GlideAtRest, HoldsAndWritesWhatAStepEveryFrameGives) {
    Engine::World world;
    world.CreateScene("SolarSystemScene");
    Testing::SolarTree tree(world);
    // Lets the root apply its own scales, which it does before its first frame; from here on the
    // phases set the target.
    world.Step(1.0f / 60.0f);
    // The reference glide starts from the node's value with no speed and must be stepped exactly
    // once per world step to stay in line with it.
    Vector3 current = tree.sun->CurrentSystemScale();
    Vector3 speed(0.0f);
    int frame = 0;
    for (const RestPhase& phase : GetParam().phases) {
        tree.sun->SetSystemScale(phase.target);
        for (int i = 0; i < phase.frames; ++i, ++frame) {
            world.Step(phase.step);
            current = Engine::Mathf::SmoothDamp(current, Vector3(phase.target), speed, 0.5f,
                                                Engine::Mathf::Infinity, phase.step);
            const Vector3 held = tree.sun->CurrentSystemScale();
            const Vector3 written = tree.sun->GetTransform().LocalScale();
            // Compares bytes, because == takes -0 and 0 as equal and would let a lost sign
            // through. The held value and the written one are checked apart, since either could go
            // stale alone.
            ASSERT_EQ(std::memcmp(&held, &current, sizeof current), 0) << "frame " << frame;
            ASSERT_EQ(std::memcmp(&written, &current, sizeof current), 0) << "frame " << frame;
        }
    }
}

// 900 frames at 1/60 s are 15 s, or thirty smooth times, enough for the glide to come to rest.
// Steps of zero, a new target and the same target given again are then tried on the resting glide.
INSTANTIATE_TEST_SUITE_P(
    Table, GlideAtRest,
    ::testing::Values(RestCase{"ArrivesAndRests", {{4.0f, 900, 1.0f / 60.0f}}},
                      RestCase{"StepsOfZeroAtRest", {{4.0f, 900, 1.0f / 60.0f}, {4.0f, 5, 0.0f}, {4.0f, 5, 0.02f}}},
                      RestCase{"TargetChangedAfterTheRest", {{4.0f, 900, 1.0f / 60.0f}, {0.25f, 900, 1.0f / 30.0f}}},
                      RestCase{"NegativeZeroTarget", {{-0.0f, 900, 1.0f / 60.0f}, {1.0f, 900, 1.0f / 60.0f}}},
                      RestCase{"TargetSetAgainWithTheSameValue", {{2.0f, 900, 1.0f / 60.0f}, {2.0f, 30, 1.0f / 60.0f}}}),
    Testing::CaseName());

TEST_F(Tree, AtRestTheScalesAreStillWrittenOverWhatOthersSet) {
    Engine::Transform& body = tree.AddVisual(earth, 1.0f);
    tree.root->systemScale = 3.0f;
    tree.root->visualScale = 5.0f;
    world.StepFrames(900, 1.0f / 60.0f);  // arrived
    // Read back instead of written as literals, since the comparison after the disturbance is
    // exact.
    const Vector3 system = tree.sun->GetTransform().LocalScale();
    const Vector3 visual = body.LocalScale();
    const Vector3 orbit = earth.GetTransform().Parent()->LocalScale();
    // Other code may set these transforms while the glide rests. A single frame must put the
    // resting values back, so a glide at rest may leave out the step but not the write.
    tree.sun->GetTransform().SetLocalScale(Vector3(7.0f));
    body.SetLocalScale(Vector3(0.0f));
    earth.GetTransform().Parent()->SetLocalScale(Vector3(9.0f));
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(tree.sun->GetTransform().LocalScale(), system);
    EXPECT_EQ(body.LocalScale(), visual);
    EXPECT_EQ(earth.GetTransform().Parent()->LocalScale(), orbit);
}

TEST_F(Tree, TheRootAppliesItsScalesBeforeTheFirstFrame) {
    tree.root->systemScale = 4.0f;
    tree.root->visualScale = 30.0f;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(tree.sun->TargetSystemScale(), Vector3(4.0f));
    EXPECT_EQ(moon.TargetChildOrbitScale(), Vector3(30.0f));
    // Targets jump at once while the current value glides: after one frame it has left 1 but not
    // reached 4.
    EXPECT_GT(tree.sun->CurrentSystemScale().x, 1.0f);
    EXPECT_LT(tree.sun->CurrentSystemScale().x, 4.0f);
}

TEST_F(Tree, TheCentreIsTheRootObjectsWorldPosition) {
    tree.root->GetTransform().SetPosition({1.0f, -2.0f, 3.5f});
    EXPECT_EQ(tree.root->SystemCenterPosition(), Vector3(1.0f, -2.0f, 3.5f));
}

TEST(TreeWithoutRoot, EveryOperationWritesTheErrorAndDoesNothingMore) {
    Engine::World world;
    world.CreateScene("SolarSystemScene");
    Engine::SceneObject& o = world.CreateObject("Satellite (Sun)");
    AstroRootSystem& root = o.AddComponent<AstroRootSystem>();
    LogCapture log;
    root.SetSystemTime(AstroTime(1.0));
    EXPECT_EQ(log.Count(LogType::Error, kMissingRoot), 1);
    root.SetSystemScale(20.0f);
    EXPECT_EQ(log.Count(LogType::Error, kMissingRoot), 2);
    // The scale is stored even though there is no node to pass it to.
    EXPECT_EQ(root.systemScale, 20.0f);
    root.SetVisualScale(7.0f);
    EXPECT_EQ(log.Count(LogType::Error, kMissingRoot), 3);
    EXPECT_EQ(root.visualScale, 7.0f);
    world.Step(0.02f);  // before the first frame: both scales
    EXPECT_EQ(log.Count(LogType::Error, kMissingRoot), 5);
    EXPECT_EQ(log.Entries().size(), 5u);
}

TEST(TreeSweep, RandomTreesPlaceTheSameForTheSameInstant) {
    Engine::World world;
    world.CreateScene("SolarSystemScene");
    Testing::SolarTree tree(world);
    std::mt19937_64 random(7);
    // Eccentricities stay below 1, so the orbits are closed. The seed is fixed, but C++ leaves
    // open in which order MakeOrbit's arguments draw, so the trees can differ between compilers;
    // the property tested does not depend on which tree comes out.
    std::uniform_real_distribution<double> ecc(0.0, 0.95), angle(-360.0, 360.0), axis(0.001, 30.0), days(-1e5, 1e5);
    std::vector<AstroSatelliteSystem*> nodes{tree.sun};
    for (int n = 0; n < 40; ++n) {
        AstroSatelliteSystem& parent = *nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(random)];
        // Drawn again whenever this parent gets another child. The last draw counts, as nothing is
        // placed before the tree is complete.
        parent.barycenter.mass = std::pow(10.0, std::uniform_real_distribution<double>(20.0, 31.0)(random));
        nodes.push_back(&tree.AddChild(parent, "Body" + std::to_string(n),
                                       MakeOrbit(ecc(random), angle(random), angle(random), angle(random), angle(random),
                                                 axis(random), days(random))));
    }
    auto positions = [&] {
        std::vector<Vector3> out;
        for (AstroSatelliteSystem* node : nodes) out.push_back(node->GetTransform().LocalPosition());
        return out;
    };
    for (int round = 0; round < 20; ++round) {
        const AstroTime t(days(random));
        tree.root->SetSystemTime(t);
        const std::vector<Vector3> first = positions();
        tree.root->SetSystemTime(AstroTime(days(random)));
        tree.root->SetSystemTime(t);
        ASSERT_EQ(first, positions()) << "round " << round;
        // Starts at 1 because nodes[0] is the Sun, which has no orbit.
        for (size_t i = 1; i < nodes.size(); ++i) {
            ASSERT_TRUE(std::isfinite(first[i].x) && std::isfinite(first[i].y) && std::isfinite(first[i].z));
        }
    }
}

}  // namespace
