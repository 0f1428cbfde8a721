#include "engine/core/Rotation.h"
#include "engine/scene/World.h"

#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

void ExpectVec(const Vector3& got, const Vector3& expected) { Testing::ExpectNear(got, expected); }

class Transforms : public ::testing::Test {
protected:
    World world;
    Scene& scene = world.CreateScene("Test");
    Transform& parent = world.CreateObject("Parent").GetTransform();
    Transform& child = world.CreateObject("Child").GetTransform();
};

TEST_F(Transforms, WorldPoseComposesThroughParents) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Rotation::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});
    ExpectVec(child.Position(), {10, 0, -2});
    ExpectVec(child.Forward(), {1, 0, 0});
    ExpectVec(child.Right(), {0, 0, -1});
    ExpectVec(child.LossyScale(), {2, 2, 2});
    ExpectVec(parent.InverseTransformPoint(child.Position()), {1, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 1, 1});
    child.SetParent(&parent, true);
    ExpectVec(child.Position(), {1, 1, 1});
    ExpectVec(child.LocalPosition(), {-2, 0.5f, 0.5f});
    ExpectVec(child.LossyScale(), {1, 1, 1});
    child.SetParent(nullptr, false);
    ExpectVec(child.Position(), {-2, 0.5f, 0.5f});
}

TEST_F(Transforms, SettingWorldValuesUnderARotatedParent) {
    parent.SetLocalRotation(Rotation::Euler(0, 90, 0));
    parent.SetLocalPosition({0, 3, 0});
    child.SetParent(&parent, false);
    child.SetPosition({1, 2, 3});
    ExpectVec(child.Position(), {1, 2, 3});
    Quaternion target = Rotation::Euler(10, 20, 30);
    child.SetRotation(target);
    EXPECT_NEAR(std::abs(glm::dot(child.Rotation(), target)), 1.0f, 1e-5f);
}

TEST_F(Transforms, CannotBecomeAChildOfItsOwnDescendant) {
    child.SetParent(&parent);
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
    parent.GetSceneObject().SetActive(false);
    child.SetParent(&parent);
    EXPECT_FALSE(child.GetSceneObject().ActiveInHierarchy());
    child.SetParent(nullptr);
    EXPECT_TRUE(child.GetSceneObject().ActiveInHierarchy());
}

TEST_F(Transforms, EulerAnglesRoundTripThroughTheTransform) {
    child.SetLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(child.LocalEulerAngles().y, 90.0f, 1e-3f);
    ExpectVec(child.Forward(), {1, 0, 0});
}

}  // namespace
}  // namespace Engine
