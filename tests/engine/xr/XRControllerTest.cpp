// Controller objects: they follow the tracked hand's aim pose through the main camera, make
// their model before the first frame, and their line visual draws a bar along +Z while it
// is enabled.

#include "engine/xr/XRController.h"
#include "engine/xr/XRInteractorLineVisual.h"

#include "engine/assets/Template.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using Engine::Vector3;
using Testing::ExpectNear;

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::SceneObject& head = world.CreateObject("Main Camera");
        head.SetTag("MainCamera");
        head.GetTransform().SetPosition({0.0f, 1.6f, 0.0f});
        head.GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
        head.AddComponent<Engine::Camera>();
        hand = &world.CreateObject("LeftHand Controller");
        hand->GetTransform().SetPosition({-0.2f, 1.3f, 0.3f});
        controller = &hand->AddComponent<Engine::XRController>();
        controller->controllerNode = Engine::XRNode::LeftHand;
    }

    Engine::World world;
    Engine::InputSystem input{world};
    Engine::SceneObject* hand = nullptr;
    Engine::XRController* controller = nullptr;
};

// The aim pose half a metre ahead of the head, turned 90 degrees to its left, comes out
// half a metre ahead of the camera (which faces +x) and turned the same way from it.
TEST_F(Controller, FollowsTheTrackedAimPoseThroughTheMainCamera) {
    Engine::InputDevice& left = *input.LeftHand();
    left.Set("isTracked", true);
    left.Set("pointerPosition", Vector3(0.0f, 0.0f, 0.5f));
    left.Set("pointerRotation", Engine::Rotation::Euler(0.0f, -90.0f, 0.0f));
    world.Step(0.02f);
    ExpectNear(hand->GetTransform().Position(), {0.5f, 1.6f, 0.0f});
    ExpectNear(hand->GetTransform().Forward(), {0.0f, 0.0f, 1.0f});
}

// A device that reports a zero aim rotation has no aim pose.
TEST_F(Controller, FallsBackToTheDevicePoseWithoutAnAimPose) {
    Engine::InputDevice& left = *input.LeftHand();
    left.Set("isTracked", true);
    left.Set("pointerRotation", Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f));
    left.Set("devicePosition", Vector3(0.0f, -0.3f, 0.2f));
    left.Set("deviceRotation", Engine::Rotation::Identity());
    world.Step(0.02f);
    ExpectNear(hand->GetTransform().Position(), {0.2f, 1.3f, 0.0f});
    ExpectNear(hand->GetTransform().Forward(), {1.0f, 0.0f, 0.0f});
}

TEST_F(Controller, StaysWhereItStandsWhileUntracked) {
    input.RightHand()->Set("isTracked", true);  // the other hand
    input.RightHand()->Set("pointerRotation", Engine::Rotation::Identity());
    world.StepFrames(3, 0.02f);
    ExpectNear(hand->GetTransform().Position(), {-0.2f, 1.3f, 0.3f});
}

TEST_F(Controller, MakesItsModelUnderItselfBeforeTheFirstFrame) {
    Engine::SceneObject& source = world.CreateObject("Model");
    source.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.05f});
    controller->modelPrefab = Engine::Template::FromObject(source);
    world.DestroyImmediate(&source);
    EXPECT_EQ(controller->Model(), nullptr);
    world.Step(0.02f);
    ASSERT_NE(controller->Model(), nullptr);
    EXPECT_EQ(controller->Model()->Parent(), &hand->GetTransform());
    ExpectNear(controller->Model()->LocalPosition(), {0.0f, 0.0f, 0.05f});
    world.Step(0.02f);
    EXPECT_EQ(hand->GetTransform().ChildCount(), 1u);  // made once
}

TEST_F(Controller, AClearedTemplateMakesNoModel) {
    Engine::SceneObject& source = world.CreateObject("Model");
    controller->modelPrefab = Engine::Template::FromObject(source);
    world.DestroyImmediate(&source);
    controller->modelPrefab.Reset();
    world.Step(0.02f);
    EXPECT_EQ(controller->Model(), nullptr);
    EXPECT_EQ(hand->GetTransform().ChildCount(), 0u);
}

// A ray that no hand aims is not drawn: the line on a controller shows while it is tracked.
TEST_F(Controller, ItsLineDrawsOnlyWhileTheControllerIsTracked) {
    hand->AddComponent<Engine::XRInteractorLineVisual>();
    auto* renderer = hand->GetComponent<Engine::MeshRenderer>();
    world.Step(0.02f);
    EXPECT_FALSE(controller->IsTracked());
    EXPECT_FALSE(renderer->IsEnabled());
    input.LeftHand()->Set("isTracked", true);
    world.Step(0.02f);
    EXPECT_TRUE(controller->IsTracked());
    EXPECT_TRUE(renderer->IsEnabled());
    input.LeftHand()->Set("isTracked", false);
    world.Step(0.02f);
    EXPECT_FALSE(renderer->IsEnabled());
}

TEST(InteractorLine, IsABarAlongPlusZWhoseFacesLookOutward) {
    Engine::World world;
    Engine::SceneObject& hand = world.CreateObject("Hand");
    auto& line = hand.AddComponent<Engine::XRInteractorLineVisual>();
    const Engine::Mesh* mesh = line.LineMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(hand.GetComponent<Engine::MeshFilter>()->sharedMesh.Get(), mesh);
    ExpectNear(mesh->GetBounds().Min(), {-0.0025f, -0.0025f, 0.0f});
    ExpectNear(mesh->GetBounds().Max(), {0.0025f, 0.0025f, 10.0f});
    // Each face's normal points away from the bar's axis (or off its ends).
    const auto& vertices = mesh->Vertices();
    const auto& normals = mesh->Normals();
    ASSERT_EQ(normals.size(), vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 fromAxis(vertices[i].x, vertices[i].y, vertices[i].z - 5.0f);
        EXPECT_GT(glm::dot(normals[i], fromAxis), 0.0f) << "vertex " << i;
    }
}

TEST(InteractorLine, DrawsWhileEnabledAndRebuildsForANewSize) {
    Engine::World world;
    Engine::SceneObject& hand = world.CreateObject("Hand");
    auto& line = hand.AddComponent<Engine::XRInteractorLineVisual>();
    auto* renderer = hand.GetComponent<Engine::MeshRenderer>();
    EXPECT_TRUE(renderer->IsEnabled());
    line.SetEnabled(false);
    EXPECT_FALSE(renderer->IsEnabled());
    line.lineLength = 4.0f;
    line.SetEnabled(true);
    EXPECT_TRUE(renderer->IsEnabled());
    EXPECT_FLOAT_EQ(line.LineMesh()->GetBounds().Max().z, 4.0f);
}

TEST(InteractorLine, StartingDisabledKeepsItsRendererOff) {
    Engine::World world;
    Engine::SceneObject& hand = world.CreateObject("Hand");
    {
        Engine::World::DeferredCreation scope(world);
        hand.AddComponent<Engine::XRInteractorLineVisual>().SetEnabled(false);
    }
    EXPECT_FALSE(hand.GetComponent<Engine::MeshRenderer>()->IsEnabled());
    EXPECT_EQ(hand.GetComponent<Engine::XRInteractorLineVisual>()->LineMesh(), nullptr);
}

}  // namespace
