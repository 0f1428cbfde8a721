/*
 * Tests the simulation clock and the controls around it: a world step advances currentTime in
 * days, places the orbit tree for that time and publishes time and light position as shader
 * globals. Further tests cover the menu buttons that toggle the main panel, the single registered
 * instance, the handlers that write speed, scales, height and time, recentering of the camera, and
 * the menu scene's variant. Most build a control with MakeGlobals, wire its references, then step
 * the world or call a handler and read the result back.
 */
#include "app/astro/GlobalControl.h"
#include "app/astro/GlobalControlMenu.h"

#include "SolarTree.h"
#include "app/rig/DefaultInputActions.h"
#include "app/ui/GlobalUIHandler.h"
#include "app/ui/SettingsWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class GlobalControlTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::InputSystem input{world};
    Engine::Scene& scene = world.CreateScene("SolarSystemScene");

    // The creation step has already run when AddComponent returns, so speed and start replace
    // whatever it left there. Time moves only once the world steps.
    GlobalControl& MakeGlobals(float speed, double start) {
        Engine::SceneObject& globals = world.CreateObject("Globals");
        GlobalControl& control = globals.AddComponent<GlobalControl>();
        control.simulationSpeed = speed;
        control.currentTime = start;
        return control;
    }
};

struct ClockCase {
    std::string name;
    float fixedStep;
    float speed;
    double expectedDaysPerFrame;
};

class ClockStep : public GlobalControlTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockStep, AdvancesOneFixedStepOfSimulatedTimePerFrame) {
    const ClockCase& c = GetParam();
    world.GetClock().fixedDeltaTime = c.fixedStep;
    GlobalControl& control = MakeGlobals(c.speed, 0.0);
    world.Step(0.5f);  // the real frame time does not matter
    EXPECT_EQ(control.currentTime, c.expectedDaysPerFrame);
    world.Step(0.001f);
    // Exact comparison works because the clock starts at 0.0: the first sum is the step itself,
    // and adding the same step again is an exact doubling in binary floating point.
    EXPECT_EQ(control.currentTime, 2.0 * c.expectedDaysPerFrame);
}

const float kOddSpeed = 86400.7f;

// The remainder is taken on the seconds of one frame, with 2592000 as the modulus, and keeps the
// sign of the speed. So 2595600 leaves 3600 seconds, or 1/24 day, and -2595600 leaves -3600, while
// exactly 2592000 leaves nothing and the clock stands still. These whole numbers are below 2^24,
// so a float holds them exactly.
INSTANTIATE_TEST_SUITE_P(
    Table, ClockStep,
    ::testing::Values(
        ClockCase{"SpeedZeroHoldsExactly", 0.02f, 0.0f, 0.0},
        ClockCase{"DayPerSecond", 0.02f, 86400.0f, static_cast<double>(0.02f * 86400.0f) / 86400.0},
        ClockCase{"NegativeRunsBackward", 0.02f, -86400.0f, -static_cast<double>(0.02f * 86400.0f) / 86400.0},
        // 30 days and one hour in one frame advance one hour.
        ClockCase{"ModuloThirtyDays", 1.0f, 2592000.0f + 3600.0f, 3600.0 / 86400.0},
        ClockCase{"ModuloKeepsSign", 1.0f, -(2592000.0f + 3600.0f), -3600.0 / 86400.0},
        ClockCase{"ModuloAtExactlyThirtyDays", 1.0f, 2592000.0f, 0.0},
        // The product is rounded to single precision before it is widened.
        ClockCase{"SinglePrecisionProduct", 0.02f, kOddSpeed, static_cast<double>(0.02f * kOddSpeed) / 86400.0}),
    Testing::CaseName());

// Guards the last table row: if both products were equal for this speed, that row could not tell
// single precision from double.
TEST_F(GlobalControlTest, SinglePrecisionProductDiffersFromTheDoubleOne) {
    double exact = 0.02 * static_cast<double>(kOddSpeed);
    double single = static_cast<double>(0.02f * kOddSpeed);
    EXPECT_NE(exact, single);
}

TEST_F(GlobalControlTest, PlacesTheTreeEveryFrameAndPublishesShaderValues) {
    Testing::SolarTree tree(world);
    tree.root->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    AstroSatelliteSystem& earth =
        tree.AddChild(*tree.sun, "Earth", Testing::MakeOrbit(0.0167, 0.0, 0.0, 102.9, 100.5, 1.0));
    // Speed 0 holds the clock at the given start, so the step evaluates the orbit at precisely
    // this time.
    GlobalControl& control = MakeGlobals(0.0f, 9000.123456);
    control.rootSystem = tree.root;
    world.Step();
    // The expected position comes from a second orbit with the same elements, evaluated around the
    // sun's barycenter, so it does not depend on what the step wrote to the transform.
    Engine::Vector3d expected = earth.GetTransform().Parent() != nullptr
                                    ? Testing::MakeOrbit(0.0167, 0.0, 0.0, 102.9, 100.5, 1.0)
                                          .OrbitPositionAtTime(tree.sun->barycenter, Astro::AstroTime(9000.123456))
                                    : Engine::Vector3d(0.0);
    EXPECT_FLOAT_EQ(earth.GetTransform().LocalPosition().x, static_cast<float>(expected.x));
    EXPECT_FLOAT_EQ(earth.GetTransform().LocalPosition().z, static_cast<float>(expected.z));
    // The shader value is a float, so the double time has to be narrowed in the same way before an
    // exact comparison.
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_AstroSimulationTime"), static_cast<float>(9000.123456));
    Engine::Vector4 light = Engine::Shader::GetGlobalVector("_AstroMainLightPosition");
    // The light sits where the root was placed above, with w as 0.
    EXPECT_EQ(light, Engine::Vector4(0.0f, 2.0f, 0.0f, 0.0f));

    // A time set by another component shows at once, with speed 0.
    control.currentTime = 0.0;
    world.Step();
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_AstroSimulationTime"), 0.0f);
}

TEST_F(GlobalControlTest, WithoutRootSystemTheClockStillRuns) {
    // Capture starts before the control exists, so errors from its creation step would be counted
    // as well as those from the frame.
    Engine::LogCapture log;
    GlobalControl& control = MakeGlobals(86400.0f, 0.0);
    world.Step();
    EXPECT_GT(control.currentTime, 0.0);
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0);
}

TEST_F(GlobalControlTest, MenuTogglesTheMainPanelOrWarns) {
    Engine::LogCapture log;
    GlobalControl& control = MakeGlobals(0.0f, 0.0);
    world.Step();
    input.RightHand()->Set("joystickClicked", true);
    world.Step();
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Global UI is not set"), 1);
    // The button is released here so that the next press is a new one; the step after the panel
    // setup lets the input see the release.
    input.RightHand()->Set("joystickClicked", false);

    Engine::SceneObject& panel = world.CreateObject("GlobalUI");
    Engine::SceneObject& settings = world.CreateObject("Settings");
    GlobalUIHandler& ui = panel.AddComponent<GlobalUIHandler>();
    ui.additionalSettings = &settings.AddComponent<SettingsWindow>();
    control.globalUI = &ui;
    world.Step();  // the panel and the window hide themselves before their first frame
    EXPECT_FALSE(ui.Active());
    // The other hand's touchpad drives the same toggle as the right joystick click above.
    input.LeftHand()->Set("touchpadClicked", true);
    world.Step();
    EXPECT_TRUE(ui.Active());
    // A release with its own step must lie between two presses, otherwise the button would just
    // stay held and the panel would not toggle back.
    input.LeftHand()->Set("touchpadClicked", false);
    world.Step();
    input.LeftHand()->Set("touchpadClicked", true);
    world.Step();
    EXPECT_FALSE(ui.Active());
    // Still the one warning from before the panel was assigned.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Global UI is not set"), 1);
}

TEST_F(GlobalControlTest, DuplicateNeverMakesItsInputActions) {
    Engine::LogCapture log;
    GlobalControl& first = MakeGlobals(1.0f, 0.0);
    Engine::SceneObject& second = world.CreateObject("Globals 2");
    GlobalControl& duplicate = second.AddComponent<GlobalControl>();
    EXPECT_NE(first.inputActions, nullptr);
    // The clash error ends the duplicate's creation step before its actions are made. The
    // component can still be read here because its object is removed only during the step below.
    EXPECT_EQ(duplicate.inputActions, nullptr);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "Instance of GlobalControl already exists, removing"), 1);
    EXPECT_EQ(GlobalControl::Instance(), &first);
    world.Step();
    EXPECT_EQ(world.Find("Globals 2"), nullptr);
}

TEST_F(GlobalControlTest, CurrentAstroTimeReadsTheInstanceOrMakesOne) {
    EXPECT_DOUBLE_EQ(GlobalControl::GetCurrentAstroTime().t, 0.0);  // made on demand, at J2000
    EXPECT_NE(world.Find("GlobalControl"), nullptr);
    // An instance placed in the scene takes over from the one made on demand, so the time is now
    // read from this control.
    GlobalControl& scenes = MakeGlobals(0.0f, 1234.5);
    EXPECT_EQ(GlobalControl::Instance(), &scenes);
    EXPECT_DOUBLE_EQ(GlobalControl::GetCurrentAstroTime().t, 1234.5);
}

TEST_F(GlobalControlTest, HandlersSetSpeedScalesHeightAndTime) {
    Testing::SolarTree tree(world);
    GlobalControl& control = MakeGlobals(0.0f, 0.0);
    control.rootSystem = tree.root;
    control.SetSimulationSpeed(42.0f);
    EXPECT_EQ(control.simulationSpeed, 42.0f);
    control.SetSystemScale(20.0f);
    EXPECT_EQ(tree.root->systemScale, 20.0f);
    control.SetVisualScale(300.0f);
    EXPECT_EQ(tree.root->visualScale, 300.0f);
    tree.root->GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // Only y may change; x and z must keep the values set just before.
    control.SetSystemHeight(-0.5f);
    EXPECT_EQ(tree.root->GetTransform().LocalPosition(), Engine::Vector3(1.0f, -0.5f, 3.0f));

    // The current time is read on both sides of the reset to bracket the result. The slack of 1e-6
    // days is about 0.09 seconds.
    double before = Astro::AstroTime(Engine::DateTime::UtcNow()).t;
    control.ResetSimulationTime();
    double after = Astro::AstroTime(Engine::DateTime::UtcNow()).t;
    EXPECT_GE(control.currentTime, before - 1e-6);
    EXPECT_LE(control.currentTime, after + 1e-6);

    Engine::LogCapture log;
    control.SetObjectFocus(&tree.root->GetSceneObject());
    EXPECT_EQ(log.Count(Engine::LogType::Info, "SetObjectFocus Satellite (Sun)"), 1);
}

TEST_F(GlobalControlTest, RecenterPutsTheCameraAtTheOffsetParentsOrigin) {
    Engine::SceneObject& rig = world.CreateObject("XR Rig");
    Engine::SceneObject& offset = world.CreateObject("Camera Offset");
    offset.GetTransform().SetParent(&rig.GetTransform(), false);
    Engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetParent(&offset.GetTransform(), false);
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.GetTransform().SetLocalPosition({1.0f, 1.6f, 0.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});

    GlobalControl& control = MakeGlobals(0.0f, 0.0);
    // Only the offset is handed over; Recenter has to find the camera itself.
    control.camOffset = &offset.GetTransform();
    control.Recenter();
    // The camera's yaw of 90 is cancelled by an offset yaw of -90. That turns the camera's local
    // (1, 1.6, 0) into (0, 1.6, 1), so the offset must move by the negative, (0, -1.6, -1), to
    // bring the camera to the origin.
    Engine::Vector3 p = offset.GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, -1.6f, 1e-5f);
    EXPECT_NEAR(p.z, -1.0f, 1e-5f);
    // Euler angles are read back as positive values here, hence 270.
    EXPECT_NEAR(offset.GetTransform().LocalEulerAngles().y, 270.0f, 1e-3f);  // -90
    Engine::Vector3 camWorld = cameraObject.GetTransform().Position();
    EXPECT_NEAR(glm::length(camWorld), 0.0f, 1e-5f);
    Engine::Vector3 forward = cameraObject.GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
}

TEST_F(GlobalControlTest, MenuSceneMakesItsPanelsTransparentAndNeverRegisters) {
    for (const char* name : {"EntryInstructions", "EntrySimulations", "EntryImagery", "EntryDevelopers"}) {
        // The panels must exist before the menu component is added, since its creation step looks
        // for them. Starting at alpha 1 makes the later 0 proof that the menu changed it.
        world.CreateObject(name).AddComponent<Engine::CanvasGroup>().alpha = 1.0f;
    }
    Engine::SceneObject& globals = world.CreateObject("Globals");
    GlobalControlMenu& menu = globals.AddComponent<GlobalControlMenu>();
    // No world step has run yet, so the creation step alone must have cleared the alphas.
    for (const char* name : {"EntryInstructions", "EntrySimulations", "EntryImagery", "EntryDevelopers"}) {
        EXPECT_EQ(world.Find(name)->GetComponent<Engine::CanvasGroup>()->alpha, 0.0f) << name;
    }
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(menu.inputActions, nullptr);
    EXPECT_TRUE(menu.inputActions->General().enabled());
    EXPECT_EQ(world.FindObjectOfType<GlobalControl>(), nullptr);
}

TEST_F(GlobalControlTest, MenuSceneWithoutPanelsStillMakesItsActions) {
    Engine::SceneObject& globals = world.CreateObject("Globals");
    // None of the four panels exists here, so creation must get past the failed lookups and still
    // reach the input actions.
    GlobalControlMenu& menu = globals.AddComponent<GlobalControlMenu>();
    EXPECT_NE(menu.inputActions, nullptr);
}

}  // namespace
