/*
 * Checks a label that turns to the main camera, scales with its distance and pushes a child to a
 * fixed offset after each frame. The fixture places a camera and a label with one child in a test
 * world; tests pose them, step the world and read the transforms back. Expected facings are
 * computed here from the two positions and the camera's right axis, kept level. The last group
 * applies one change at a time to a settled scene and compares the rotation bit for bit, so a
 * stale facing can't pass.
 */
#include "app/ui/WorldSpaceUI.h"

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaseName.h"

#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstring>
#include <limits>
#include <string>

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

using Testing::ExpectNear;

// The main camera at the origin looking along +Z, and a label with a child.
class Billboard : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        SceneObject& root = world.CreateObject("Label");
        label = &root.AddComponent<WorldSpaceUI>();
        SceneObject& child = world.CreateObject("Text");
        child.GetTransform().SetParent(&root.GetTransform(), false);
        // Unlike any offset used below, so a test can tell whether the step has written the
        // child's position.
        child.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        label->childTransform = &child.GetTransform();
    }

    Engine::Transform& Label() const { return label->GetTransform(); }
    Engine::Transform& Camera() const { return camera->GetTransform(); }

    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene");
    SceneObject* camera = nullptr;
    WorldSpaceUI* label = nullptr;
};

// The range holds the bottom in x and the top in y.
struct ScaleCase {
    std::string name;
    float scale;
    Vector2 range;
    float distance;
    float expected;
};

class BillboardScale : public Billboard, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(BillboardScale, IsTheDistanceTimesTheScaleWithinTheRange) {
    const ScaleCase& c = GetParam();
    label->scale = c.scale;
    label->scaleRange = c.range;
    // The camera stays at the origin, so this z is the distance: with scale 1, a distance of 0.2
    // gives 0.2, 10 is cut to 0.5 and 0.005 is raised to 0.01.
    Label().SetPosition({0.0f, 0.0f, c.distance});
    world.Step();
    EXPECT_FLOAT_EQ(Label().LocalScale().x, c.expected);
    // The scale must be uniform, with y and z equal to x.
    EXPECT_EQ(Label().LocalScale(), Vector3(Label().LocalScale().x));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The bottom is applied last: with the range 0.6 to 0.5, a size of 0.2 passes the top and is then
// raised to 0.6. A NaN scale ends at the top, so the label still gets a finite size.
INSTANTIATE_TEST_SUITE_P(Table, BillboardScale,
                         ::testing::Values(ScaleCase{"WithinTheRange", 1.0f, {0.01f, 0.5f}, 0.2f, 0.2f},
                                           ScaleCase{"FarGrowsNoFurtherThanTheTop", 1.0f, {0.01f, 0.5f}, 10.0f, 0.5f},
                                           ScaleCase{
                                               "NearShrinksNoFurtherThanTheBottom", 1.0f, {0.01f, 0.5f}, 0.005f, 0.01f},
                                           ScaleCase{"ScaleZeroIsNotSeen", 0.0f, {0.0f, 0.5f}, 3.0f, 0.0f},
                                           ScaleCase{"ScaleZeroTakesTheBottom", 0.0f, {0.02f, 0.5f}, 3.0f, 0.02f},
                                           ScaleCase{"BottomAboveTopWins", 1.0f, {0.6f, 0.5f}, 0.2f, 0.6f},
                                           ScaleCase{"NotANumberTakesTheTop", kNaN, {0.01f, 0.5f}, 3.0f, 0.5f}),
                         Testing::CaseName());

TEST_F(Billboard, InFrontOfTheCameraTheLabelTakesTheCamerasOrientation) {
    Label().SetPosition({0.0f, 0.0f, 5.0f});
    // An arbitrary start rotation, so the test fails if the step leaves it alone.
    Label().SetRotation(Engine::Rotation::Euler(10.0f, 20.0f, 30.0f));
    world.Step();
    ExpectNear(Label().Forward(), {0.0f, 0.0f, 1.0f});
    ExpectNear(Label().Up(), {0.0f, 1.0f, 0.0f});
    ExpectNear(Label().Right(), {1.0f, 0.0f, 0.0f});
}

TEST_F(Billboard, FacesAlongTheLineOfSightWithTheCamerasLevelRightAxis) {
    Camera().SetPosition({1.0f, 0.5f, -2.0f});
    Camera().SetRotation(Engine::Rotation::Euler(15.0f, 40.0f, 0.0f));
    Label().SetPosition({4.0f, 2.5f, 2.0f});
    world.Step();
    // Runs from camera to label: (3, 2, 4) has length about 5.385, giving roughly (0.557, 0.371,
    // 0.743). The label's forward axis therefore points away from the camera.
    const Vector3 f = glm::normalize(Vector3(4.0f, 2.5f, 2.0f) - Vector3(1.0f, 0.5f, -2.0f));
    Vector3 r = Camera().Right();
    r.y = 0.0f;
    // Removes the part of the levelled axis that lies along the line of sight; without this, right
    // and forward would not be perpendicular.
    const Vector3 right = glm::normalize(r - f * glm::dot(f, r));
    ExpectNear(Label().Forward(), f);
    ExpectNear(Label().Right(), right);
    ExpectNear(Label().Up(), glm::cross(f, right));
    // Rules out an upside-down label.
    EXPECT_GT(Label().Up().y, 0.0f);
}

TEST_F(Billboard, ARolledCameraDoesNotRollTheLabel) {
    Camera().SetRotation(Engine::Rotation::Euler(0.0f, 25.0f, 0.0f));
    Label().SetPosition({2.0f, 1.0f, 6.0f});
    world.Step();
    const Engine::Quaternion level = Label().Rotation();
    // Rolling by less than 90 degrees shortens the level part of the camera's right axis but keeps
    // its direction, so the facing stays the same. At 80 degrees about 0.17 of its length is left,
    // and at 90 nothing.
    for (float roll : {20.0f, -45.0f, 80.0f}) {
        Camera().SetRotation(Engine::Rotation::Euler(0.0f, 25.0f, roll));
        world.Step();
        EXPECT_LT(Engine::Rotation::Angle(Label().Rotation(), level), 0.01f) << "roll " << roll;
    }
}

// Facing needs both a line of sight and a level right axis. Each half of the test takes one of
// them away and expects the old rotation, while scale and child offset are still written.
TEST_F(Billboard, UndefinedFacingKeepsTheRotationButSetsScaleAndOffset) {
    label->scaleRange = {0.05f, 0.5f};
    label->offset = 0.1f;
    const Engine::Quaternion before = Engine::Rotation::Euler(0.0f, 70.0f, 0.0f);
    Label().SetRotation(before);
    Engine::LogCapture log;

    // The camera at the label's position.
    world.Step();
    EXPECT_LT(Engine::Rotation::Angle(Label().Rotation(), before), 1e-3f);
    // The distance is 0, so the size is raised to the bottom of the range.
    EXPECT_FLOAT_EQ(Label().LocalScale().x, 0.05f);
    EXPECT_EQ(label->childTransform->LocalPosition(), Vector3(0.0f, 0.0f, 0.1f));

    // A camera rolled so that its right axis is vertical.
    Label().SetPosition({0.0f, 0.0f, 5.0f});
    Camera().SetRotation(Engine::Rotation::Euler(0.0f, 0.0f, 90.0f));
    world.Step();
    EXPECT_LT(Engine::Rotation::Angle(Label().Rotation(), before), 1e-3f);
    EXPECT_FLOAT_EQ(Label().LocalScale().x, 0.5f);
    // The capture was opened before both steps, so neither case may log an error.
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0);
}

TEST_F(Billboard, TheChildIsPushedToTheOffsetAfterEveryFrame) {
    label->offset = 0.1f;
    Label().SetPosition({0.0f, 0.0f, 5.0f});
    world.Step();
    EXPECT_EQ(label->childTransform->LocalPosition(), Vector3(0.0f, 0.0f, 0.1f));
    // Moves the child away as other code might; the next step must write the offset again rather
    // than only once.
    label->childTransform->SetLocalPosition({3.0f, 0.0f, 0.0f});
    world.Step();
    EXPECT_EQ(label->childTransform->LocalPosition(), Vector3(0.0f, 0.0f, 0.1f));
}

// Every label runs this after every frame: it allocates nothing.
TEST_F(Billboard, TheAfterFrameStepAllocatesNothing) {
    label->scaleRange = {0.01f, 0.5f};
    Label().SetPosition({1.0f, 0.5f, 5.0f});
    // One full frame first, so that anything allocated on first use is not counted.
    world.Step();
    Testing::AllocationCounter counter;
    // Called directly so that the counter sees the label's own work and not that of a whole world
    // step.
    label->LateUpdate();
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(Billboard, WithoutAMainCameraNothingChanges) {
    label->scaleRange = {0.01f, 0.5f};
    Label().SetPosition({0.0f, 0.0f, 5.0f});
    // Lies above the top of the range, so any write by the step would show as a smaller scale.
    Label().SetLocalScale({2.0f, 2.0f, 2.0f});
    camera->SetActive(false);
    world.Step();
    EXPECT_EQ(Label().LocalScale(), Vector3(2.0f));
    EXPECT_EQ(label->childTransform->LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
}


// The facing is worked out again only when its inputs change; after each kind of change the
// label's local rotation must be, bit for bit, what a fresh facing gives.
struct FacingChange {
    std::string name;
    // A plain function pointer, so the lambdas in the table can't capture and get what they need
    // as arguments.
    void (*change)(Engine::World& world, Engine::Transform& camera, Engine::Transform& label);
};

class BillboardFacingKept : public Billboard, public ::testing::WithParamInterface<FacingChange> {
protected:
    // What the step writes, from the poses as they are now.
    static Engine::Quaternion FreshLocalRotation(const Engine::Transform& camera, const Engine::Transform& label) {
        // The comparison is by bits, so the operations and their order matter. Dividing by the
        // length, for example, can round differently from glm::normalize, which multiplies by an
        // inverse square root.
        const Vector3 toLabel = label.Position() - camera.Position();
        const Vector3 forward = toLabel / glm::length(toLabel);
        Vector3 right = camera.Right();
        right.y = 0.0f;
        const Engine::Quaternion world = Engine::Rotation::LookRotation(forward, glm::cross(forward, right));
        // The rotation found above is in world space; undoing the parent's rotation makes it
        // local. Without a parent the two are the same.
        return label.Parent() != nullptr ? glm::inverse(label.Parent()->Rotation()) * world : world;
    }
};

TEST_P(BillboardFacingKept, AfterAChangeTheRotationIsWhatAFreshFacingGives) {
    SceneObject& holder = world.CreateObject("Holder");
    // A turned parent makes local and world rotation differ, so mixing them up would be noticed.
    holder.GetTransform().SetRotation(Engine::Rotation::Euler(5.0f, 30.0f, 0.0f));
    Label().SetParent(&holder.GetTransform(), false);
    Label().SetLocalPosition({2.0f, 1.0f, 6.0f});
    Camera().SetRotation(Engine::Rotation::Euler(10.0f, 25.0f, 0.0f));
    // The first step works out the facing and the second runs with nothing changed, so the change
    // below meets a label that is already settled.
    world.Step();
    world.Step();

    GetParam().change(world, Camera(), Label());
    // Taken after the change but before the step, from the same poses the step will see.
    const Engine::Quaternion expected = FreshLocalRotation(Camera(), Label());
    world.Step();
    const Engine::Quaternion written = Label().LocalRotation();
    // Stricter than comparing components or angles: it also tells 0 from -0, and a quaternion from
    // its negation, which describes the same rotation.
    EXPECT_EQ(std::memcmp(&written, &expected, sizeof expected), 0)
        << "written " << written.w << " " << written.x << " " << written.y << " " << written.z;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BillboardFacingKept,
    ::testing::Values(
        FacingChange{"NothingChanged", [](Engine::World&, Engine::Transform&, Engine::Transform&) {}},
        FacingChange{"CameraMoved",
                     [](Engine::World&, Engine::Transform& camera, Engine::Transform&) {
                         camera.SetPosition({0.5f, 0.0f, -1.0f});
                     }},
        FacingChange{"CameraTurned",
                     [](Engine::World&, Engine::Transform& camera, Engine::Transform&) {
                         // Forward depends on the positions alone, so this row changes the facing
                         // through the camera's right axis.
                         camera.SetRotation(Engine::Rotation::Euler(0.0f, 70.0f, 0.0f));
                     }},
        FacingChange{"ParentTurnedLabelKeptItsWorldPlace",
                     [](Engine::World&, Engine::Transform&, Engine::Transform& label) {
                         const Vector3 at = label.Position();
                         // With the label put back in its world place, the line of sight is
                         // unchanged up to rounding, yet the local rotation must change because
                         // the parent's did.
                         label.Parent()->SetRotation(Engine::Rotation::Euler(0.0f, 80.0f, 20.0f));
                         label.SetPosition(at);
                     }},
        FacingChange{"MovedToAnotherParent",
                     [](Engine::World& w, Engine::Transform&, Engine::Transform& label) {
                         Engine::Transform& other = w.CreateObject("Other").GetTransform();
                         other.SetRotation(Engine::Rotation::Euler(-20.0f, 0.0f, 45.0f));
                         label.SetParent(&other, true);
                     }},
        FacingChange{"MovedToTheTop",
                     [](Engine::World&, Engine::Transform&, Engine::Transform& label) {
                         // Leaves the label without a parent, so the expected value is the world
                         // rotation itself.
                         label.SetParent(nullptr, true);
                     }},
        FacingChange{"OwnRotationSetByOthers",
                     [](Engine::World&, Engine::Transform&, Engine::Transform& label) {
                         // None of the inputs to the facing change here, so watching those alone
                         // isn't enough: the step must also restore a rotation that was
                         // overwritten.
                         label.SetLocalRotation(Engine::Rotation::Euler(90.0f, 0.0f, 0.0f));
                     }}),
    Testing::CaseName());

}  // namespace
