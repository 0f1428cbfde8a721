// The scene "SolarSystemScene" from its file, headless with the null back end, through the
// scene manager: 100 frames of the clock and the tree, and a drag with the right controller.

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"
#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/rig/PlanetBase.h"
#include "app/rig/PlanetTeleporterAction.h"
#include "app/ui/OverlayIcon.h"

#include "tests/support/HeadlessSceneTest.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::SceneObject;
using Engine::Vector3;

constexpr int kFrames = 100;

// Within float tolerance of a position of that size (scene units, up to a few hundred).
void ExpectSamePlace(const Vector3& actual, const Vector3& expected, const std::string& what) {
    const float tolerance = 2e-6f * std::max(1.0f, glm::length(expected)) + 1e-6f;
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class SolarSystemScene : public Testing::HeadlessSceneTest<1280, 720> {
protected:
    void SetUp() override {
        LanguageManager::currentLanguage = "english";
        ASSERT_TRUE(scenes.LoadScene("SolarSystemScene"));
        control = GlobalControl::Instance();
        ASSERT_NE(control, nullptr);
        ASSERT_FALSE(control->CreatedOnDemand());
        root = control->rootSystem.Get();
        ASSERT_NE(root, nullptr);
    }

    // The parent node whose children list holds node, and the entry; none for the root.
    const SatelliteSystemChild* EntryOf(const AstroSatelliteSystem& node, const AstroSatelliteSystem** parent) const {
        for (const AstroSatelliteSystem* candidate : world.FindObjectsOfType<AstroSatelliteSystem>()) {
            for (const SatelliteSystemChild& child : candidate->children) {
                if (child.satelliteSystem.Get() == &node) {
                    *parent = candidate;
                    return &child;
                }
            }
        }
        return nullptr;
    }

    // Where the node's orbit puts it for the clock's instant, in the world: the orbit's
    // position (AU) through the orbit object's transform, which carries the scales.
    Vector3 OrbitPlace(const AstroSatelliteSystem& node) const {
        const AstroSatelliteSystem* parent = nullptr;
        const SatelliteSystemChild* entry = EntryOf(node, &parent);
        if (entry == nullptr) return node.GetTransform().Parent()->TransformPoint(Vector3(0.0f));
        Vector3 local(entry->orbit.OrbitPositionAtTime(parent->barycenter, Astro::AstroTime(control->currentTime)));
        const std::string& name = node.GetSceneObject().Name();
        if (name == "Satellite (TopSpot)") local = Vector3(0.0f, 3.0f, 0.0f);  // the viewpoints are pinned
        if (name == "Satellite (TopSpotJupiter)") local.y = 0.05f;
        return entry->satelliteOrbitTransform->TransformPoint(local);
    }

    Engine::LogCapture log;
    GlobalControl* control = nullptr;
    AstroRootSystem* root = nullptr;
};

TEST_F(SolarSystemScene, LoadsWithoutWarnings) {
    EXPECT_EQ(scenes.ActiveSceneName(), "SolarSystemScene");
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    for (const Engine::LogEntry& entry : log.Entries()) {
        EXPECT_NE(entry.type, LogType::Warning) << entry.message;
    }
    EXPECT_FLOAT_EQ(world.GetClock().fixedDeltaTime, 1.0f / 90.0f);
    EXPECT_NE(Engine::Camera::Main(), nullptr);
    EXPECT_NE(world.FindWithTag("XRRig"), nullptr);
    EXPECT_NE(world.Find("LeftHand Controller"), nullptr);
}

TEST_F(SolarSystemScene, AfterAHundredFramesEveryBodyStandsWhereItsOrbitPutsIt) {
    const double start = control->currentTime;
    double expectedTime = start;
    for (int frame = 0; frame < kFrames; ++frame) {
        world.Step();
        const float product = world.GetClock().fixedDeltaTime * control->simulationSpeed;
        expectedTime += std::fmod(static_cast<double>(product), 2592000.0) / 86400.0;
    }
    EXPECT_EQ(control->currentTime, expectedTime);
    EXPECT_NEAR(control->currentTime - start, kFrames / 90.0, 1e-4);  // a day per 90 frames

    const std::vector<AstroSatelliteSystem*> nodes = world.FindObjectsOfType<AstroSatelliteSystem>();
    ASSERT_EQ(nodes.size(), 18u);
    for (const AstroSatelliteSystem* node : nodes) {
        const std::string& name = node->GetSceneObject().Name();
        SCOPED_TRACE(name);
        const Vector3 place = OrbitPlace(*node);
        ExpectSamePlace(node->GetTransform().Position(), place, name);

        SceneObject* body = world.Find("AstroBody (" + name + ")");
        SceneObject* badge = world.Find("OverlayIcon (" + name + ")");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(body->ParentObject(), nullptr);
        EXPECT_EQ(badge->ParentObject(), nullptr);
        ExpectSamePlace(body->GetTransform().Position(), place, body->Name());
        ExpectSamePlace(badge->GetTransform().Position(), place, badge->Name());

        // The body's size is the node's glide, on its way from 1 to its target.
        ASSERT_NE(node->VisualTransform(), nullptr);
        EXPECT_EQ(node->VisualTransform(), body->GetComponent<PlanetBase>()->bodyTransform.Get());
        EXPECT_EQ(node->VisualTransform()->LocalScale(), node->CurrentVisualScale());
        const float target = node->TargetVisualScale().x;
        EXPECT_LE(std::fabs(node->CurrentVisualScale().x - target), 0.1f * std::fabs(1.0f - target) + 1e-6f);
        EXPECT_EQ(badge->GetComponent<PlanetTeleporterAction>()->planet.Get(), body->GetComponent<PlanetBase>());
    }

    // The root node glides toward the system scale; the bodies and badges above follow it.
    EXPECT_NEAR(root->satelliteSystem->GetTransform().LocalScale().x, root->systemScale, 0.1f * root->systemScale);

    // Badges: localised titles; the planets' show at any distance, the Moon's only near.
    OverlayIcon* earth = world.Find("OverlayIcon (Satellite (Earth))")->GetComponent<OverlayIcon>();
    OverlayIcon* moon = world.Find("OverlayIcon (Satellite (Moon))")->GetComponent<OverlayIcon>();
    EXPECT_EQ(earth->titleText->GetText(), "Earth");
    EXPECT_EQ(earth->canvasGroup->alpha, 1.0f);
    EXPECT_GT(moon->Distance(), moon->visibilityInfo.minVisibleDistance);
    EXPECT_EQ(moon->canvasGroup->alpha, 0.0f);
}

TEST_F(SolarSystemScene, DraggingWithTheRightGripMovesTheRigByTheHandsMovement) {
    world.StepFrames(10, world.GetClock().fixedDeltaTime);
    SceneObject* rig = world.FindWithTag("XRRig");
    ASSERT_NE(rig, nullptr);
    const Vector3 before = rig->GetTransform().Position();

    Engine::InputDevice& hand = *input.RightHand();
    hand.Set("devicePosition", Vector3(0.1f, 1.2f, 0.3f));
    world.Step();
    hand.Set("gripPressed", true);
    world.Step();
    ExpectSamePlace(rig->GetTransform().Position(), before, "at the press");

    hand.Set("devicePosition", Vector3(0.3f, 1.0f, 0.6f));  // the hand moves by (0.2, -0.2, 0.3)
    world.Step();
    // In the tracking space of the rig, which the scene turns at start.
    const Vector3 moved = rig->GetTransform().Rotation() * Vector3(0.2f, -0.2f, 0.3f);
    ExpectSamePlace(rig->GetTransform().Position(), before - moved, "while dragging");

    // Released at rest: no glide; the rig stays where the drag left it.
    hand.Set("deviceVelocity", Vector3(0.0f));
    hand.Set("gripPressed", false);
    world.StepFrames(5, world.GetClock().fixedDeltaTime);
    ExpectSamePlace(rig->GetTransform().Position(), before - moved, "after the release");
    // The world itself did not move: the Earth is where its orbit puts it.
    const AstroSatelliteSystem* earth = world.Find("Satellite (Earth)")->GetComponent<AstroSatelliteSystem>();
    ExpectSamePlace(earth->GetTransform().Position(), OrbitPlace(*earth), "the Earth");
}

}  // namespace
