/*
 * Checks how local and world poses of transforms relate, first with hand-computed values and then
 * against a reference that recomputes everything from the local values. The early tests compare
 * within a tolerance and cover parenting, world setters and activity. The table at the end reads
 * all world values once so that they are kept, applies one change, and requires each later read to
 * equal the recomputed value bit for bit. A kept value that missed a change therefore fails,
 * however small the difference.
 */
#include "engine/core/Rotation.h"
#include "engine/scene/World.h"

#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
namespace {

void ExpectVec(const Vector3& got, const Vector3& expected) { Testing::ExpectNear(got, expected); }

class Transforms : public ::testing::Test {
protected:
    // The world must be declared first, since the references below point into it. Both transforms
    // start as roots.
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
    // The local point (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about y to (0, 0, -2)
    // and moved by (10, 0, 0), which gives (10, 0, -2).
    ExpectVec(child.Position(), {10, 0, -2});
    ExpectVec(child.Forward(), {1, 0, 0});
    ExpectVec(child.Right(), {0, 0, -1});
    ExpectVec(child.LossyScale(), {2, 2, 2});
    // Goes back through the same chain and ends at the child's local position.
    ExpectVec(parent.InverseTransformPoint(child.Position()), {1, 0, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 1, 1});
    child.SetParent(&parent, true);
    ExpectVec(child.Position(), {1, 1, 1});
    // The local value that keeps the world position is the offset from the parent divided by its
    // scale: (1 - 5) / 2 = -2 for x and (1 - 0) / 2 = 0.5 for y and z.
    ExpectVec(child.LocalPosition(), {-2, 0.5f, 0.5f});
    ExpectVec(child.LossyScale(), {1, 1, 1});
    // Here the local values stay instead, so what was the local position becomes the world
    // position.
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
    // A quaternion and its negation are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(child.Rotation(), target)), 1.0f, 1e-5f);
}

TEST_F(Transforms, CannotBecomeAChildOfItsOwnDescendant) {
    child.SetParent(&parent);
    // This would close a loop, and a walk up the parents would never reach a root. The call must
    // leave both links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentDeactivates) {
    parent.GetSceneObject().SetActive(false);
    child.SetParent(&parent);
    EXPECT_FALSE(child.GetSceneObject().ActiveInHierarchy());
    // The child's own active flag was not touched by the inactive parent, so leaving it is enough
    // to be active again.
    child.SetParent(nullptr);
    EXPECT_TRUE(child.GetSceneObject().ActiveInHierarchy());
}

TEST_F(Transforms, EulerAnglesRoundTripThroughTheTransform) {
    child.SetLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(child.LocalEulerAngles().y, 90.0f, 1e-3f);
    ExpectVec(child.Forward(), {1, 0, 0});
}

// A transform type of its own, so that an object's transform can be swapped for another.
class SwappedTransform : public Transform {};

// The world matrix composed from the local values up to the root, on every call.
Matrix4x4 ComposedFromLocals(const Transform& t) {
    if (t.Parent() == nullptr) return t.LocalMatrix();
    // Groups the product as (root * middle) * leaf. Floating-point products depend on the
    // grouping, so another order could differ in the last bits and fail the exact comparison.
    return ComposedFromLocals(*t.Parent()) * t.LocalMatrix();
}

// The same recursion for rotations, again with the parent's product on the left.
Quaternion RotationFromLocals(const Transform& t) {
    if (t.Parent() == nullptr) return t.LocalRotation();
    return RotationFromLocals(*t.Parent()) * t.LocalRotation();
}

// A chain root > middle > leaf (and a spare object) whose world values are read once, so
// that they are kept, then one change: every world value read after it equals, bit for bit,
// the one composed from the local values.
struct KeptPoseCase {
    // Becomes part of the test's name, so it is made of letters only.
    std::string name;
    std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& spare)> change;
};

class KeptWorldPose : public ::testing::TestWithParam<KeptPoseCase> {};

// Bit for bit, number by number (so that the sign of zero counts), where any not-a-number
// equals any other (their sign bits follow how the compiler ordered the arithmetic).
template <class T>
::testing::AssertionResult SameBits(const T& got, const T& expected) {
    // The value is viewed as an array of floats, so its size must be a whole number of them.
    static_assert(sizeof(T) % sizeof(float) == 0);
    float a[sizeof(T) / sizeof(float)];
    float b[sizeof(T) / sizeof(float)];
    // Copied rather than cast, which keeps the reading of the bytes well defined for every T.
    std::memcpy(a, &got, sizeof(T));
    std::memcpy(b, &expected, sizeof(T));
    for (size_t i = 0; i < sizeof(T) / sizeof(float); ++i) {
        if (std::isnan(a[i]) && std::isnan(b[i])) continue;
        // Compares bytes because == would call 0.0 and -0.0 equal.
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) {
            return ::testing::AssertionFailure() << glm::to_string(got) << " is not " << glm::to_string(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_P(KeptWorldPose, FollowsEveryChange) {
    World world;
    world.CreateScene("Test");
    Transform& root = world.CreateObject("Root").GetTransform();
    Transform& middle = world.CreateObject("Middle").GetTransform();
    Transform& leafFirst = world.CreateObject("Leaf").GetTransform();
    Transform& spare = world.CreateObject("Spare").GetTransform();
    middle.SetParent(&root, false);
    leafFirst.SetParent(&middle, false);
    root.SetLocalPosition({1, 2, 3});
    root.SetLocalRotation(Rotation::Euler(10, 20, 30));
    root.SetLocalScale({2, 2, 2});
    middle.SetLocalPosition({0, 1, 0});
    middle.SetLocalRotation(Rotation::Euler(0, 45, 0));
    leafFirst.SetLocalPosition({3, 0, -1});
    spare.SetLocalPosition({-4, 0, 0});
    spare.SetLocalScale({1, 3, 1});
    // Without these reads nothing would be kept yet, and the change would be followed by first
    // computations only. The second call does the same for the inverse direction.
    for (const Transform* t : {&root, &middle, &leafFirst, &spare}) {
        (void)t->LocalToWorldMatrix();
        (void)t->InverseTransformPoint({1, 1, 1});
    }

    GetParam().change(root, middle, leafFirst, spare);

    // The swap of a transform makes a new one: find the chain again by name.
    Transform& leaf = world.Find("Leaf")->GetTransform();
    // The middle reference may be out of date after a swap, so the middle is reached through the
    // leaf's parent instead.
    std::vector<const Transform*> read{&root, &leaf, &spare};
    if (leaf.Parent() != nullptr) read.push_back(leaf.Parent());
    for (const Transform* t : read) {
        SCOPED_TRACE(t->Name());
        EXPECT_TRUE(SameBits(t->LocalToWorldMatrix(), ComposedFromLocals(*t)));
        // The expected value takes the parent's matrix times the local position. Reading it from
        // the translation of the full matrix is equal in theory, but the bits depend on the order
        // of the arithmetic.
        EXPECT_TRUE(SameBits(t->Position(), t->Parent() == nullptr ? t->LocalPosition()
                                                                   : Vector3(ComposedFromLocals(*t->Parent()) *
                                                                             Vector4(t->LocalPosition(), 1.0f))));
        EXPECT_TRUE(SameBits(t->Rotation(), RotationFromLocals(*t)));
        // The case with a zero scale has no true inverse. Both sides then have to fail alike, and
        // SameBits accepts not-a-number against not-a-number.
        EXPECT_TRUE(SameBits(t->WorldToLocalMatrix(), glm::inverse(ComposedFromLocals(*t))));
        const Vector3 point(0.5f, -2.0f, 4.0f);
        EXPECT_TRUE(SameBits(t->InverseTransformPoint(point),
                             Vector3(glm::inverse(ComposedFromLocals(*t)) * Vector4(point, 1.0f))));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, KeptWorldPose,
    ::testing::Values(
        KeptPoseCase{"RootMoves", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition({5, 5, 5}); }},
        KeptPoseCase{"RootTurns",
                     [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalRotation(Rotation::Euler(0, 90, 0)); }},
        KeptPoseCase{"RootScales", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale({1, 4, 1}); }},
        KeptPoseCase{"MiddleTurnsByEulerAngles",
                     [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalEulerAngles({30, 0, 0}); }},
        KeptPoseCase{"LeafPlacedInTheWorld",
                     [](Transform&, Transform&, Transform& l, Transform&) {
                         // Both calls take world values, so the leaf's local values must be
                         // derived from the middle and the root above it.
                         l.SetPosition({7, 8, 9});
                         l.SetRotation(Rotation::Euler(5, 6, 7));
                     }},
        KeptPoseCase{"MiddleMovesUnderTheSpareKeepingItsWorldPose",
                     [](Transform&, Transform& m, Transform&, Transform& s) { m.SetParent(&s, true); }},
        KeptPoseCase{"MiddleMovesUnderTheSpareKeepingItsLocalValues",
                     [](Transform&, Transform& m, Transform&, Transform& s) { m.SetParent(&s, false); }},
        KeptPoseCase{"MiddleBecomesARoot", [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
        KeptPoseCase{"SpareBecomesTheRootsParent",
                     [](Transform& r, Transform&, Transform&, Transform& s) { r.SetParent(&s, false); }},
        KeptPoseCase{"MiddleTransformSwappedThenItsParentMoves",
                     [](Transform& r, Transform& m, Transform&, Transform&) {
                         // From here on m stands for the replaced transform, so only swapped is
                         // used. Its matrix is read at once, so that there is a kept value which
                         // the move of the root must make stale.
                         Transform& swapped = m.GetSceneObject().UseTransform<SwappedTransform>();
                         (void)swapped.LocalToWorldMatrix();
                         r.SetLocalPosition({0, -3, 0});
                     }},
        KeptPoseCase{"LeafPlacedUnderAParentThatMovedSinceItsInverseWasRead",
                     [](Transform&, Transform& m, Transform& l, Transform&) {
                         // The leaf is placed, its parent moves, and the leaf is placed again, so
                         // the second placement starts after the move has made the parent's kept
                         // values stale.
                         l.SetPosition({1, 1, 1});
                         m.SetLocalPosition({2, 0, 0});
                         l.SetPosition({7, 8, 9});
                     }},
        KeptPoseCase{"EveryValueSetAgainWithTheSameBits",
                     [](Transform& r, Transform& m, Transform& l, Transform&) {
                         for (Transform* each : {&r, &m, &l}) {
                             // The explicit copies hand each setter a value separate from the
                             // transform's own. Nothing changes, so the world values must stay
                             // right whether or not they are computed again.
                             each->SetLocalPosition(Vector3(each->LocalPosition()));
                             each->SetLocalRotation(Quaternion(each->LocalRotation()));
                             each->SetLocalScale(Vector3(each->LocalScale()));
                         }
                     }},
        KeptPoseCase{"RootScaleGoesToNegativeZero",
                     [](Transform& r, Transform&, Transform&, Transform&) {
                         // Zero and negative zero compare equal with ==, yet the sign shows in the
                         // matrix. A setter that skipped equal values by == would leave the old
                         // sign in the kept matrix.
                         r.SetLocalScale({0.0f, 1.0f, 1.0f});
                         (void)r.LocalToWorldMatrix();
                         r.SetLocalScale({-0.0f, 1.0f, 1.0f});
                     }},
        KeptPoseCase{"RootMovesToNotANumber",
                     [](Transform& r, Transform&, Transform&, Transform&) {
                         // Not-a-number compares unequal even to itself, so the second, identical
                         // call looks like a change under ==. Either way the results must agree,
                         // with not-a-number in the same places.
                         r.SetLocalPosition({std::nanf(""), 0.0f, 0.0f});
                         (void)r.LocalToWorldMatrix();
                         r.SetLocalPosition({std::nanf(""), 0.0f, 0.0f});
                     }},
        KeptPoseCase{"RootMovesBetweenTwoReadsOfTheLeaf",
                     [](Transform& r, Transform&, Transform& l, Transform&) {
                         // The read between the two changes makes the leaf's position current
                         // again, so the second change has to make it stale a second time.
                         r.SetLocalPosition({0, 0, 1});
                         (void)l.Position();
                         r.SetLocalScale({0.5f, 0.5f, 0.5f});
                     }}),
    [](const ::testing::TestParamInfo<KeptPoseCase>& row) { return row.param.name; });

}  // namespace
}  // namespace Engine
