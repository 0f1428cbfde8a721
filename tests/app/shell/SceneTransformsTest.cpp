// The scene transform behaviours: the bobbing stand, the spin, facing the centre, unit scale
// under a scaled parent, and the eased show and hide with its end at 30, 60 and 90 Hz.

#include "app/shell/KeepDefaultScale.h"
#include "app/shell/ObjectStand.h"
#include "app/shell/ObjectStateScaler.h"
#include "app/shell/PointToCenter.h"
#include "app/shell/Spin.h"

#include "engine/core/Math.h"
#include "engine/core/Rotation.h"
#include "engine/scene/World.h"

#include "tests/support/CaseName.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Engine::Vector3;

constexpr float kQuarter = 0.25f;  // an exact frame time

// The same rotation (q and -q are one rotation).
void ExpectSameRotation(const Engine::Quaternion& actual, const Engine::Quaternion& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and fabs
    // folds -q onto q. The tolerance of 1e-6 lets through an angle of roughly 0.16 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-6f)
        << "angle between them " << Engine::Rotation::Angle(actual, expected) << " degrees";
}

TEST(ObjectStandTest, BobsBetweenTwoHeightsWithThePeriodOfItsFrequencyAndTurnsWithGameTime) {
    Engine::World world;
    Engine::SceneObject& model = world.CreateObject("Model");
    model.GetTransform().SetLocalPosition(Vector3(3.0f, 1.5f, -2.0f));
    ObjectStand& stand = world.CreateObject("Stand").AddComponent<ObjectStand>();
    stand.objectTransform = &model.GetTransform();
    stand.waveAmplitude = 0.1f;
    // The height is zeroY + amplitude * sin(frequency * time), so pi radians per second gives a
    // period of 2 s, or 8 frames. The sine peaks at frame 2 (0.5 s), crosses the middle at 4, is
    // lowest at 6 and peaks again at 10. The yaw is 30 degrees times the seconds: 75 at frame 10.
    stand.waveFrequency = std::numbers::pi_v<float>;
    stand.rotateSpeed = 30.0f;
    stand.zeroY = 99.0f;  // stored, but taken again before the first frame

    struct Sample {
        int frames;  // of 0.25 s since the start
        float y;
        float yaw;
    };
    int done = 0;
    for (const Sample s :
         {Sample{1, 1.5f + 0.1f * std::sin(0.25f * std::numbers::pi_v<float>), 7.5f}, Sample{2, 1.6f, 15.0f},
          Sample{4, 1.5f, 30.0f}, Sample{6, 1.4f, 45.0f}, Sample{10, 1.6f, 75.0f}}) {
        // The sample's frames count from the start, so only the difference is stepped: from 4 to 6
        // it is two frames.
        world.StepFrames(s.frames - done, kQuarter);
        done = s.frames;
        // The base height is taken once and must stay at 1.5 while the model moves. If it were
        // read again from the bobbing model, the offsets would pile up.
        EXPECT_FLOAT_EQ(stand.zeroY, 1.5f);
        const Vector3 p = model.GetTransform().LocalPosition();
        EXPECT_NEAR(p.y, s.y, 1e-6f) << "after " << s.frames << " quarter seconds";
        EXPECT_EQ(p.x, 3.0f);
        EXPECT_EQ(p.z, -2.0f);
        ExpectSameRotation(model.GetTransform().LocalRotation(), Engine::Rotation::Euler(0.0f, s.yaw, 0.0f));
    }
}

TEST(ObjectStandTest, ReplacesAnyOtherLocalRotation) {
    Engine::World world;
    Engine::SceneObject& model = world.CreateObject("Model");
    model.GetTransform().SetLocalEulerAngles(Vector3(40.0f, 0.0f, 10.0f));
    ObjectStand& stand = world.CreateObject("Stand").AddComponent<ObjectStand>();
    stand.objectTransform = &model.GetTransform();
    stand.rotateSpeed = 10.0f;
    world.StepFrames(2, kQuarter);
    // Two frames of 0.25 s at 10 degrees per second make 5 degrees of yaw. The pitch of 40 and
    // roll of 10 are gone, because the stand sets the whole local rotation instead of turning the
    // existing one further.
    ExpectSameRotation(model.GetTransform().LocalRotation(), Engine::Rotation::Euler(0.0f, 5.0f, 0.0f));
}

TEST(ObjectStandTest, WithoutATargetDoesNothing) {
    Engine::World world;
    ObjectStand& stand = world.CreateObject("Stand").AddComponent<ObjectStand>();
    stand.waveAmplitude = 1.0f;
    stand.zeroY = 4.0f;
    world.StepFrames(3, kQuarter);
    // Without a target no base height is taken, so the stored 4 survives, and the stand does not
    // bob its own transform in place of the missing one.
    EXPECT_EQ(stand.zeroY, 4.0f);
    EXPECT_EQ(stand.GetTransform().LocalPosition(), Vector3(0.0f));
}

TEST(SpinTest, TurnsTwentyDegreesPerSecondAboutItsOwnUpAxisOnGameTime) {
    Engine::World world;
    Spin& spin = world.CreateObject("Top").AddComponent<Spin>();
    const Engine::Quaternion tilt = Engine::Rotation::Euler(30.0f, 0.0f, 0.0f);
    spin.GetTransform().SetLocalRotation(tilt);
    world.StepFrames(8, kQuarter);
    // 8 frames of 0.25 s at 20 degrees per second are 40 degrees. The yaw stands to the right of
    // the tilt, which turns about the object's own tilted up axis; the other order would turn
    // about the parent's.
    ExpectSameRotation(spin.GetTransform().LocalRotation(), tilt * Engine::Rotation::Euler(0.0f, 40.0f, 0.0f));
    // Frames go on but game time stands still, so the same 40 degrees are expected after eight
    // more of them.
    world.GetClock().timeScale = 0.0f;
    world.StepFrames(8, kQuarter);
    ExpectSameRotation(spin.GetTransform().LocalRotation(), tilt * Engine::Rotation::Euler(0.0f, 40.0f, 0.0f));
}

// A menu left open: an hour of frames at 90 per second, each turn added to the last. The
// sum stays a rotation, so a child keeps its distance from the spinning object (rounding
// that piles up frame after frame would stretch the turn and carry the child outward).
TEST(SpinTest, KeepsAPureRotationThroughAnHourOfFramesSoAChildKeepsItsDistance) {
    Engine::World world;
    Spin& spin = world.CreateObject("Pivot").AddComponent<Spin>();
    Engine::SceneObject& moon = world.CreateObject("Moon");
    moon.GetTransform().SetParent(&spin.GetTransform());
    // The pivot stays at the origin, so the length of the moon's world position is its distance
    // from the pivot, and it must remain 1.
    moon.GetTransform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    constexpr float kFrame = 1.0f / 90.0f;
    for (int minute = 0; minute < 60; ++minute) {
        // 5,400 frames a minute make 324,000 in the hour. Checking after each minute shows how
        // early a drift begins, and ASSERT stops the long run at the first failure.
        world.StepFrames(90 * 60, kFrame);
        const Engine::Quaternion q = spin.GetTransform().LocalRotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f) << "after " << minute + 1 << " minutes";
        ASSERT_NEAR(glm::length(moon.GetTransform().Position()), 1.0f, 1e-5f) << "after " << minute + 1 << " minutes";
    }
}

// forward is the expected unit vector from position to the origin. For (3, 4, 0), at distance 5,
// it is (-0.6, -0.8, 0).
struct FacingCase {
    std::string name;
    Vector3 position;
    Vector3 forward;
};

class PointToCenterFacing : public ::testing::TestWithParam<FacingCase> {};

TEST_P(PointToCenterFacing, TurnsTheForwardAxisToTheWorldOriginAfterTheFrame) {
    const FacingCase& c = GetParam();
    Engine::World world;
    Engine::SceneObject& parent = world.CreateObject("Parent");
    // The turned parent makes local and world rotation differ by 70 degrees, so a world direction
    // written as a local rotation would miss the origin.
    parent.GetTransform().SetLocalEulerAngles(Vector3(0.0f, 70.0f, 0.0f));
    PointToCenter& pointer = world.CreateObject("Pointer").AddComponent<PointToCenter>();
    pointer.GetTransform().SetParent(&parent.GetTransform());
    pointer.GetTransform().SetPosition(c.position);
    world.Step(kQuarter);
    Testing::ExpectNear(pointer.GetTransform().Forward(), c.forward, 1e-5f);
    Testing::ExpectNear(pointer.GetTransform().Position(), c.position, 1e-5f);
}

// In the straight-above row the direction is parallel to the up axis, so up does not settle the
// roll about it. The test compares just the forward axis, which is well defined there too.
INSTANTIATE_TEST_SUITE_P(Table, PointToCenterFacing,
                         ::testing::Values(FacingCase{"InFrontOfTheCentre", Vector3(0, 0, 10), Vector3(0, 0, -1)},
                                           FacingCase{"ToTheSide", Vector3(-4, 0, 0), Vector3(1, 0, 0)},
                                           FacingCase{"AboveAndAside", Vector3(3, 4, 0), Vector3(-0.6f, -0.8f, 0)},
                                           FacingCase{"StraightAbove", Vector3(0, 5, 0), Vector3(0, -1, 0)}),
                         Testing::CaseName());

TEST(PointToCenterTest, DoesNothingWhenNotEnabledOrAtTheCentre) {
    Engine::World world;
    for (const bool atCentre : {false, true}) {
        PointToCenter& pointer = world.CreateObject("Pointer").AddComponent<PointToCenter>();
        const Engine::Quaternion turn = Engine::Rotation::Euler(10.0f, 20.0f, 30.0f);
        pointer.GetTransform().SetRotation(turn);
        pointer.GetTransform().SetPosition(atCentre ? Vector3(0.0f) : Vector3(1.0f, 2.0f, 3.0f));
        // Each pass leaves exactly one reason to do nothing: first the pointer is off the centre
        // but not enabled, then it is enabled but at the centre, where the direction to the origin
        // has no length.
        pointer.isEnabled = atCentre;
        world.Step(kQuarter);
        ExpectSameRotation(pointer.GetTransform().Rotation(), turn);
    }
}

struct ScaleCase {
    std::string name;
    Vector3 grandparentScale;
    Vector3 parentScale;
    Vector3 local;
};

class KeepDefaultScaleUnder : public ::testing::TestWithParam<ScaleCase> {};

// Each axis is 1 / clamp(parent world scale, 1e-6, 1e8). A parent of (2, 0, 1e9) gives 0.5, 1 /
// 1e-6 = 1e6 and 1 / 1e8 = 1e-8. Under a grandparent of 4, a parent axis of 2 counts as 8 and
// gives 0.125. A negative scale such as -2 falls to the lower limit, so its sign is lost and the
// result is 1e6.
TEST_P(KeepDefaultScaleUnder, GivesTheInverseOfTheClampedParentWorldScale) {
    const ScaleCase& c = GetParam();
    Engine::World world;
    Engine::SceneObject& grandparent = world.CreateObject("Grandparent");
    grandparent.GetTransform().SetLocalScale(c.grandparentScale);
    Engine::SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetParent(&grandparent.GetTransform(), false);
    parent.GetTransform().SetLocalScale(c.parentScale);
    KeepDefaultScale& keeper = world.CreateObject("Label").AddComponent<KeepDefaultScale>();
    keeper.GetTransform().SetParent(&parent.GetTransform(), false);
    world.Step(kQuarter);
    const Vector3 local = keeper.GetTransform().LocalScale();
    for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(local[axis], c.local[axis]) << "axis " << axis;
}

INSTANTIATE_TEST_SUITE_P(Table, KeepDefaultScaleUnder,
                         ::testing::Values(ScaleCase{"ZeroAndHugeAxesAreClamped", Vector3(1), Vector3(2, 0, 1e9f),
                                                     Vector3(0.5f, 1e6f, 1e-8f)},
                                           ScaleCase{"UnitParent", Vector3(1), Vector3(1), Vector3(1)},
                                           ScaleCase{"ScalesMultiplyUpTheTree", Vector3(4), Vector3(0.5f, 2, 0.25f),
                                                     Vector3(0.5f, 0.125f, 1)},
                                           ScaleCase{"NegativeIsClampedToTheMinimum", Vector3(1), Vector3(-2, 1, 1),
                                                     Vector3(1e6f, 1, 1)}),
                         Testing::CaseName());

TEST(KeepDefaultScaleTest, WithoutAParentOrWhenNotEnabledLeavesTheScale) {
    Engine::World world;
    KeepDefaultScale& root = world.CreateObject("Root").AddComponent<KeepDefaultScale>();
    root.GetTransform().SetLocalScale(Vector3(3.0f));
    KeepDefaultScale& off = world.CreateObject("Off").AddComponent<KeepDefaultScale>();
    Engine::SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalScale(Vector3(5.0f));
    // Passing false keeps the local scale at 1 when the parent is set. If the component acted, the
    // scale would become 1 / 5 = 0.2, so the 1 expected below shows that it did nothing.
    off.GetTransform().SetParent(&parent.GetTransform(), false);
    off.isEnabled = false;
    world.StepFrames(2, kQuarter);
    EXPECT_EQ(root.GetTransform().LocalScale(), Vector3(3.0f));
    EXPECT_EQ(off.GetTransform().LocalScale(), Vector3(1.0f));
}

// ---- ObjectStateScaler

class Scaler : public ::testing::Test {
protected:
    // The object is inactive while the fields are filled in, so the component first wakes at
    // SetActive(true) with its target and travel time in place. On an active object it would wake
    // inside AddComponent with the default values.
    ObjectStateScaler& Make(bool shown, float travelTime = 1.0f) {
        Engine::SceneObject& object = world.CreateObject("Panel");
        object.SetActive(false);
        ObjectStateScaler& scaler = object.AddComponent<ObjectStateScaler>();
        scaler.targetState = shown;
        scaler.travelTime = travelTime;
        object.SetActive(true);
        return scaler;
    }
    Engine::World world;
};

TEST_F(Scaler, StartsAtItsTargetWithoutAnimation) {
    ObjectStateScaler& shown = Make(true);
    ObjectStateScaler& hidden = Make(false);
    // One frame settles both: the shown panel stands at scale 1 with no speed, and the hidden one
    // is at 0 and inactive, with no shrinking in between.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(shown.GetTransform().LocalScale(), Vector3(1.0f));
    EXPECT_EQ(shown.ScaleSpeed(), 0.0f);
    EXPECT_FALSE(hidden.GetSceneObject().ActiveSelf()) << "a hidden start is deactivated in the first frame";
    EXPECT_EQ(hidden.GetTransform().LocalScale(), Vector3(0.0f));
}

struct RateCase {
    std::string name;
    float hertz;
};

class ScalerHiding : public Scaler, public ::testing::WithParamInterface<RateCase> {};

// The scale follows the critically damped smoothing all the way down; single precision brings
// it to rest on a subnormal value about 53 travel times in, and the object is deactivated in
// that frame, never staying active and invisible for ever.
TEST_P(ScalerHiding, ShrinksSmoothlyAndDeactivatesInTheFrameTheSmoothingComesToRest) {
    const float frame = 1.0f / GetParam().hertz;
    ObjectStateScaler& scaler = Make(true);
    world.Step(frame);
    scaler.SetTargetState(false);

    float scale = 1.0f;
    float speed = 0.0f;
    int frames = 0;
    const int travelFrames = static_cast<int>(std::lround(GetParam().hertz));  // travel time 1 s
    // The limit of 100 travel times ends the loop if the panel never deactivates; the check after
    // the loop then reports it.
    while (scaler.GetSceneObject().ActiveSelf() && frames < 100 * travelFrames) {
        const float previousScale = scale;
        const float previousSpeed = speed;
        scale = Engine::Mathf::SmoothDamp(scale, 0.0f, speed, 1.0f, std::numeric_limits<float>::infinity(), frame);
        world.Step(frame);
        ++frames;
        // When a step changes neither scale nor speed, every later step would give the same values
        // again, so the motion is over. The component has to deactivate in this very frame,
        // neither earlier nor later.
        const bool rest = scale == previousScale && speed == previousSpeed;
        ASSERT_EQ(scaler.GetSceneObject().ActiveSelf(), !rest) << "frame " << frames << ", scale " << scale;
        // In the frame of rest the component no longer holds the smoothed value but has gone to
        // exactly 0, so the comparison is left out there.
        if (!rest) {
            ASSERT_EQ(scaler.CurrentScale(), scale) << "frame " << frames << ": the smoothing, step by step";
        }
        if (frames == travelFrames) {
            // Critical damping from 1 towards 0 follows (1 + 2t/T) * exp(-2t/T) for a travel time
            // T. At t = T that is 3 * exp(-2), about 0.406, so the panel is still clearly visible
            // after one travel time. The tolerance covers the differences between frame rates.
            EXPECT_NEAR(scaler.CurrentScale(), 3.0f * std::exp(-2.0f), 0.01f) << "one travel time in";
            EXPECT_TRUE(scaler.GetSceneObject().ActiveSelf());
        }
    }
    EXPECT_FALSE(scaler.GetSceneObject().ActiveSelf());
    // With a travel time of 1 s the bounds are 45 and 60 seconds; at 60 Hz that is 2,700 to 3,600
    // frames.
    EXPECT_GT(frames, 45 * travelFrames);
    EXPECT_LT(frames, 60 * travelFrames);
    EXPECT_LT(scale, std::numeric_limits<float>::min()) << "at rest on a subnormal value";
    // The test's own copy still holds its tiny rest value, while the component reports exactly 0:
    // it clears the scale as it deactivates.
    EXPECT_EQ(scaler.CurrentScale(), 0.0f);
    EXPECT_EQ(scaler.GetTransform().LocalScale(), Vector3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Table, ScalerHiding,
                         ::testing::Values(RateCase{"At30Hz", 30.0f}, RateCase{"At60Hz", 60.0f},
                                           RateCase{"At90Hz", 90.0f}),
                         Testing::CaseName());

TEST_F(Scaler, ShowingAgainReactivatesAndGrowsBackFromWhereItStopped) {
    ObjectStateScaler& scaler = Make(true, 0.5f);
    world.Step(0.1f);
    scaler.SetTargetState(false);
    // Ten frames of 0.1 s are two travel times of 0.5 s, which leaves about 5 * exp(-4), or 0.09,
    // of the size. The panel is small but still active, so the next call reverses a motion that is
    // under way.
    world.StepFrames(10, 0.1f);
    const float shrunk = scaler.CurrentScale();
    ASSERT_GT(shrunk, 0.0f);
    ASSERT_LT(shrunk, 0.5f);
    scaler.SetTargetState(true);
    world.Step(0.1f);
    EXPECT_GT(scaler.CurrentScale(), shrunk);

    scaler.SetTargetState(false);
    // 200 s are 400 travel times, far beyond the 60 within which the hiding test expects the panel
    // to be deactivated.
    world.StepFrames(2000, 0.1f);
    ASSERT_FALSE(scaler.GetSceneObject().ActiveSelf());
    scaler.SetTargetState(true);
    // The object must become active inside the call, before any Step, because an inactive object
    // gets no frames in which it could grow.
    EXPECT_TRUE(scaler.GetSceneObject().ActiveSelf());
    world.Step(0.1f);
    EXPECT_GT(scaler.CurrentScale(), 0.0f);
    world.StepFrames(200, 0.1f);
    EXPECT_FLOAT_EQ(scaler.CurrentScale(), 1.0f);
}

TEST_F(Scaler, APausedGameNeitherShrinksNorDeactivates) {
    ObjectStateScaler& scaler = Make(true);
    world.Step(0.1f);
    scaler.SetTargetState(false);
    world.Step(0.1f);
    const float reached = scaler.CurrentScale();
    // With game time stopped nothing moves from one frame to the next, which looks just like the
    // rest that ends a hide. The component must not take the pause for that end, so the panel
    // stays active at the scale it had reached.
    world.GetClock().timeScale = 0.0f;
    world.StepFrames(50, 0.1f);
    EXPECT_TRUE(scaler.GetSceneObject().ActiveSelf());
    EXPECT_EQ(scaler.CurrentScale(), reached);
}

TEST_F(Scaler, SetTargetStateFalseOnAnInactiveObjectLeavesItInactive) {
    ObjectStateScaler& scaler = Make(true);
    scaler.GetSceneObject().SetActive(false);
    scaler.SetTargetState(false);
    // Hiding an object that is already inactive must not wake it to play the shrinking. The new
    // target is still stored, as the next check shows.
    EXPECT_FALSE(scaler.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(scaler.targetState);
}

}  // namespace
