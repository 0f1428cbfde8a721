#include "app/rig/GrabMovement.h"

#include "TourDouble.h"
#include "app/astro/GlobalControl.h"
#include "app/rig/DefaultInputActions.h"

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaseName.h"

#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Engine::Vector3;

constexpr float kFrame = 0.02f;

using Testing::ExpectNear;

// "Globals" with the global control and its input actions, and the rig with grab movement,
// after one frame (the rig joins the drag notifications before its first frame).
class Grab : public ::testing::Test {
protected:
    void SetUp() override {
        control = &world.CreateObject("Globals").AddComponent<GlobalControl>();
        rig = &world.CreateObject("XR Rig");
        rig->GetTransform().SetPosition(start);
        grab = &rig->AddComponent<GrabMovement>();
    }

    void Frame() { world.Step(kFrame); }
    Engine::InputAction& Drag() { return control->inputActions->General().Drag(); }
    Vector3 RigPosition() const { return rig->GetTransform().Position(); }

    // The hand at a position, then the grip pressed.
    void Press(const Vector3& handAt) {
        hand.Set("devicePosition", handAt);
        Frame();
        hand.Set("gripPressed", true);
        Frame();
    }
    // The hand moving at a velocity, then the grip released. "DragVelocity" comes after
    // "Drag" in the action map, so the velocity is set one frame before the release, as a
    // moving hand has it.
    void Release(const Vector3& velocity) {
        hand.Set("deviceVelocity", velocity);
        Frame();
        hand.Set("gripPressed", false);
        Frame();
    }

    Engine::World world;
    Engine::InputSystem input{world};
    Engine::Scene& scene = world.CreateScene("SolarSystemScene");
    Engine::InputDevice& hand = *input.RightHand();
    const Vector3 start{1.0f, 2.0f, 3.0f};
    GlobalControl* control = nullptr;
    Engine::SceneObject* rig = nullptr;
    GrabMovement* grab = nullptr;
};

TEST_F(Grab, DefaultsAndTheTrackerReadings) {
    EXPECT_TRUE(grab->enableInertia);
    EXPECT_EQ(grab->inertiaAccelerationFactor, 1.0f);
    EXPECT_EQ(grab->inertiaVelocityFactor, 1.0f);
    EXPECT_EQ(grab->inertiaVelocityThreshold, 0.5f);

    hand.Set("devicePosition", Vector3(0.1f, 1.2f, 0.3f));
    hand.Set("deviceVelocity", Vector3(1.0f, 2.0f, 3.0f));
    Frame();
    EXPECT_EQ(grab->CurrentTrackerPosition(), Vector3(0.1f, 1.2f, 0.3f));
    EXPECT_EQ(grab->CurrentTrackerVelocity(), Vector3(1.0f, 2.0f, 3.0f));
    // +90 degrees about up: (x, y, z) -> (z, y, -x).
    EXPECT_EQ(grab->CurrentTrackerVelocityRotated(), Vector3(3.0f, 2.0f, -1.0f));
}

// The rig has no tour controller here: it counts as not travelling.
TEST_F(Grab, TheRigMovesOppositeToTheHandWhileTheGripIsHeld) {
    Press({0.1f, 1.2f, 0.3f});
    EXPECT_TRUE(grab->currentlyDragging);
    EXPECT_EQ(grab->dragStartPos, Vector3(0.1f, 1.2f, 0.3f));
    EXPECT_EQ(grab->objectPosAtDragStart, start);
    ExpectNear(RigPosition(), start);

    hand.Set("devicePosition", Vector3(0.3f, 1.2f, 0.3f));  // +0.2 along x
    Frame();
    ExpectNear(RigPosition(), start + Vector3(-0.2f, 0.0f, 0.0f));

    hand.Set("devicePosition", Vector3(0.1f, 1.5f, -0.2f));
    Frame();
    ExpectNear(RigPosition(), start + Vector3(0.0f, -0.3f, 0.5f));
}

// The scenes turn the rig by 90 degrees at start: the hand's offset in the tracking space is
// turned with it, so a hand moving to the user's right still carries the world to the right.
TEST_F(Grab, OnATurnedRigTheHandsOffsetTurnsWithTheRig) {
    rig->GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    Press({0.1f, 1.2f, 0.3f});
    hand.Set("devicePosition", Vector3(0.3f, 1.2f, 0.3f));  // +0.2 along the tracking space's x
    Frame();
    // The rig's +x is the world's -z: the rig moves 0.2 along world +z.
    ExpectNear(RigPosition(), start + Vector3(0.0f, 0.0f, 0.2f));
    hand.Set("devicePosition", Vector3(0.1f, 1.5f, -0.2f));
    Frame();
    ExpectNear(RigPosition(), start + Vector3(0.5f, -0.3f, 0.0f));
}

TEST_F(Grab, ReleaseTurnsTheHandVelocityIntoTheGlide) {
    Press({0.0f, 1.0f, 0.0f});
    Release({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(grab->currentlyDragging);
    // -(rotated): (vx, vy, vz) -> (-vz, -vy, vx).
    EXPECT_EQ(grab->inertiaVelocity, Vector3(0.0f, 0.0f, 1.0f));

    Press({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(grab->inertiaVelocity, Vector3(0.0f));  // a press stops the glide
    Release({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(grab->inertiaVelocity, Vector3(-3.0f, -2.0f, 1.0f));
}

TEST_F(Grab, FrictionOnMovesFiveTimesTheStepAndShrinksUntilBelowTheThreshold) {
    grab->inertiaAccelerationFactor = 0.98f;
    grab->inertiaVelocityFactor = 5.0f;
    grab->inertiaVelocityThreshold = 0.02f;
    Press({0.0f, 1.0f, 0.0f});
    hand.Set("deviceVelocity", Vector3(1.0f, 0.0f, 0.0f));
    Frame();
    const Vector3 atRelease = RigPosition();

    hand.Set("gripPressed", false);
    Frame();  // the release and the first glide frame
    ExpectNear(RigPosition(), atRelease + Vector3(0.0f, 0.0f, 5.0f * kFrame));
    EXPECT_NEAR(grab->inertiaVelocity.z, 0.98f, 1e-6f);

    // 0.98^n falls below 0.02 at n = 194 (0.98^193 = 0.0202, 0.98^194 = 0.0198).
    int frames = 1;
    while (grab->inertiaVelocity != Vector3(0.0f) && frames < 1000) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 194);
    // The whole glide: 5 x dt x (1 + 0.98 + ... + 0.98^193).
    const double glide = 5.0 * kFrame * (1.0 - std::pow(0.98, 194)) / (1.0 - 0.98);
    ExpectNear(RigPosition(), atRelease + Vector3(0.0f, 0.0f, static_cast<float>(glide)), 1e-4f);
    const Vector3 stopped = RigPosition();
    Frame();
    EXPECT_EQ(RigPosition(), stopped);
}

struct GlideCase {
    std::string name;
    float acceleration;
    float velocityFactor;
    float threshold;
    Vector3 handVelocity;
    int frames;
    float expectedTravel;    // along z after the frames
    float expectedVelocity;  // z of the glide velocity after the frames
};

class Glide : public Grab, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(Glide, TravelsAndKeepsOrDropsItsVelocity) {
    const GlideCase& c = GetParam();
    grab->inertiaAccelerationFactor = c.acceleration;
    grab->inertiaVelocityFactor = c.velocityFactor;
    grab->inertiaVelocityThreshold = c.threshold;
    Press({0.0f, 1.0f, 0.0f});
    hand.Set("deviceVelocity", c.handVelocity);
    Frame();
    const Vector3 atRelease = RigPosition();
    hand.Set("gripPressed", false);
    for (int i = 0; i < c.frames; ++i) Frame();
    ExpectNear(RigPosition(), atRelease + Vector3(0.0f, 0.0f, c.expectedTravel));
    EXPECT_EQ(grab->inertiaVelocity, Vector3(0.0f, 0.0f, c.expectedVelocity));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Glide,
    ::testing::Values(
        // With the defaults (1, 1, 0.5) a slow release moves the rig for one frame and stops.
        GlideCase{"DefaultsSlowReleaseMovesOneFrame", 1.0f, 1.0f, 0.5f, {0.3f, 0.0f, 0.0f}, 5, 0.3f * kFrame, 0.0f},
        // ... and a fast one glides at constant velocity.
        GlideCase{"DefaultsFastReleaseGlidesOn", 1.0f, 1.0f, 0.5f, {2.0f, 0.0f, 0.0f}, 5, 5 * 2.0f * kFrame, 2.0f},
        // A length equal to the threshold stays.
        GlideCase{"LengthEqualToTheThresholdStays", 1.0f, 1.0f, 0.5f, {0.5f, 0.0f, 0.0f}, 3, 3 * 0.5f * kFrame, 0.5f},
        // Friction off (1, 1, 0): no glide stops by itself.
        GlideCase{"FrictionOffNeverStops", 1.0f, 1.0f, 0.0f, {0.01f, 0.0f, 0.0f}, 10, 10 * 0.01f * kFrame, 0.01f},
        // The velocity factor scales the step, not the velocity.
        GlideCase{"VelocityFactorScalesTheStep", 1.0f, 3.0f, 0.0f, {1.0f, 0.0f, 0.0f}, 2, 2 * 3.0f * kFrame, 1.0f}),
    Testing::CaseName());

TEST_F(Grab, WithInertiaDisabledAReleaseStoresItsVelocityButNothingMoves) {
    grab->enableInertia = false;
    Press({0.0f, 1.0f, 0.0f});
    hand.Set("deviceVelocity", Vector3(1.0f, 0.0f, 0.0f));
    Frame();
    const Vector3 atRelease = RigPosition();
    hand.Set("gripPressed", false);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(RigPosition(), atRelease);
    EXPECT_EQ(grab->inertiaVelocity, Vector3(0.0f, 0.0f, 1.0f));

    // The settings apply from the next frame on.
    grab->enableInertia = true;
    Frame();
    ExpectNear(RigPosition(), atRelease + Vector3(0.0f, 0.0f, kFrame));
}

TEST_F(Grab, APressDuringTourTravelIsRefusedButItsReleaseStillSetsAGlide) {
    auto& tour = world.CreateObject("Tour").AddComponent<RigTesting::TourDouble>();
    grab->tourController = &tour;
    Press({0.0f, 1.0f, 0.0f});
    Release({-2.0f, 0.0f, 0.0f});  // a glide of (0, 0, -2) toward -z
    ASSERT_EQ(grab->inertiaVelocity, Vector3(0.0f, 0.0f, -2.0f));

    tour.travelling = true;
    hand.Set("devicePosition", Vector3(0.5f, 1.0f, 0.0f));
    Frame();
    const Vector3 beforePress = RigPosition();
    hand.Set("gripPressed", true);
    Frame();
    EXPECT_FALSE(grab->currentlyDragging);
    // The glide in progress goes on.
    EXPECT_EQ(grab->inertiaVelocity, Vector3(0.0f, 0.0f, -2.0f));
    ExpectNear(RigPosition(), beforePress + Vector3(0.0f, 0.0f, -2.0f * kFrame));

    Release({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(grab->inertiaVelocity, Vector3(-1.0f, 0.0f, 0.0f));
}

TEST_F(Grab, ADragThatBeganBeforeTravellingGoesOnUntilItsRelease) {
    auto& tour = world.CreateObject("Tour").AddComponent<RigTesting::TourDouble>();
    grab->tourController = &tour;
    Press({0.0f, 1.0f, 0.0f});
    tour.travelling = true;
    hand.Set("devicePosition", Vector3(0.0f, 1.0f, 0.4f));
    Frame();
    EXPECT_TRUE(grab->currentlyDragging);
    ExpectNear(RigPosition(), start + Vector3(0.0f, 0.0f, -0.4f));
}

TEST_F(Grab, TheFrameStepAllocatesNothingWhileDraggingOrGliding) {
    Press({0.0f, 1.0f, 0.0f});
    {
        Testing::AllocationCounter counter;
        grab->Update();
        EXPECT_EQ(counter.Count(), 0);
    }
    Release({2.0f, 0.0f, 0.0f});
    ASSERT_NE(grab->inertiaVelocity, Vector3(0.0f));
    Testing::AllocationCounter counter;
    grab->Update();
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(Grab, WithoutInputActionsNothingIsJoinedAndNothingMoves) {
    Engine::LogCapture log;
    control->inputActions.reset();
    Press({0.3f, 1.0f, 0.0f});
    hand.Set("devicePosition", Vector3(0.6f, 1.0f, 0.0f));
    Release({1.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_FALSE(grab->currentlyDragging);
    EXPECT_EQ(grab->CurrentTrackerPosition(), Vector3(0.0f));
    EXPECT_EQ(RigPosition(), start);
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0);
}

TEST_F(Grab, JoinsTheDragActionOnceAndLeavesWhenDestroyed) {
    EXPECT_EQ(Drag().started.Count(), 0u);
    Frame();
    EXPECT_EQ(Drag().started.Count(), 1u);
    EXPECT_EQ(Drag().canceled.Count(), 1u);
    Frame();
    EXPECT_EQ(Drag().started.Count(), 1u);

    world.Destroy(rig);
    Frame();
    EXPECT_EQ(Drag().started.Count(), 0u);
    EXPECT_EQ(Drag().canceled.Count(), 0u);
    // Presses after that reach nobody.
    hand.Set("gripPressed", true);
    Frame();
    hand.Set("gripPressed", false);
    Frame();
}

TEST_F(Grab, OutlivingTheGlobalControlIsSafe) {
    Engine::LogCapture log;
    Frame();
    Engine::SceneObject& globals = control->GetSceneObject();
    world.Destroy(&globals);
    Frame();
    world.Destroy(rig);
    Frame();
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0);
}

}  // namespace
