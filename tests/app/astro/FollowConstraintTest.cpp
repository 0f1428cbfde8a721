/*
 * Checks that FollowConstraint carries its own object to the target's world pose on a world step,
 * with separate switches for position and rotation and no effect on scale. The target hangs under
 * a scaled and turned parent while the follower has no parent, so copying local values instead of
 * world ones would fail.
 */
#include "app/astro/FollowConstraint.h"

#include "engine/core/Rotation.h"
#include "engine/scene/World.h"

#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;

class Follow : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene");
    Engine::SceneObject& parent = world.CreateObject("Orbit (Earth)");
    Engine::SceneObject& node = world.CreateObject("Satellite (Earth)");
    Engine::SceneObject& body = world.CreateObject("AstroBody (Satellite (Earth))");
    FollowConstraint& follow = body.AddComponent<FollowConstraint>();

    void SetUp() override {
        // Parenting comes first, while both transforms still have their defaults. The local (1, 2,
        // 3) then becomes (10, 20, 30) by scale and (30, 20, -10) in the world by the 90 degree
        // yaw.
        node.GetTransform().SetParent(&parent.GetTransform());
        parent.GetTransform().SetLocalScale(Vector3(10.0f));
        parent.GetTransform().SetLocalRotation(Engine::Rotation::Euler(0, 90, 0));
        node.GetTransform().SetLocalPosition({1, 2, 3});
        node.GetTransform().SetLocalRotation(Engine::Rotation::Euler(10, 0, 0));
        body.GetTransform().SetLocalScale(Vector3(0.5f));
        follow.target = &node.GetTransform();
    }

    static void ExpectNear(const Vector3& a, const Vector3& b) { Testing::ExpectNear(a, b, 1e-4f); }
};

TEST_F(Follow, CopiesWorldPositionAndRotationButNotScale) {
    EXPECT_TRUE(follow.enablePosition);
    EXPECT_TRUE(follow.enableRotation);
    world.Step(0.02f);
    ExpectNear(body.GetTransform().Position(), node.GetTransform().Position());
    EXPECT_LT(Engine::Rotation::Angle(body.GetTransform().Rotation(), node.GetTransform().Rotation()), 0.01f);
    EXPECT_EQ(body.GetTransform().LocalScale(), Vector3(0.5f));
    // A second move shows that the pose is copied again on a later step, not just once.
    node.GetTransform().SetLocalPosition({-4, 0, 0});
    world.Step(0.02f);
    ExpectNear(body.GetTransform().Position(), node.GetTransform().Position());
}

TEST_F(Follow, PositionOnlyWithoutRotation) {
    follow.enableRotation = false;
    world.Step(0.02f);
    ExpectNear(body.GetTransform().Position(), node.GetTransform().Position());
    EXPECT_EQ(body.GetTransform().Rotation(), Engine::Rotation::Identity());
}

TEST_F(Follow, NothingWithBothFlagsOffOrWithoutATarget) {
    follow.enablePosition = false;
    follow.enableRotation = false;
    world.Step(0.02f);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(0.0f));
    EXPECT_EQ(body.GetTransform().Rotation(), Engine::Rotation::Identity());

    // Position following is on again, so only the null target can keep the body at the origin.
    follow.enablePosition = true;
    follow.target = nullptr;
    world.Step(0.02f);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(0.0f));

    follow.target = &node.GetTransform();
    // The target is destroyed after being assigned, so the step must treat a dead target like a
    // null one.
    world.DestroyImmediate(&node);
    world.Step(0.02f);
    EXPECT_EQ(body.GetTransform().Position(), Vector3(0.0f));
}

TEST_F(Follow, AlsoRunsWhileTheSceneIsEdited) {
    world.SetPlaying(false);
    world.Step(0.02f);
    ExpectNear(body.GetTransform().Position(), node.GetTransform().Position());
}

}  // namespace
