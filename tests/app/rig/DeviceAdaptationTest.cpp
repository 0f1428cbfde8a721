// Device and scene adaptation: the field of view, the rig's start pose, the UI offset, the
// top-spot window by lap count, the event camera, the orientation readout and the hide
// components, per device and scene; missing references warn and are skipped.

#include "app/astro/GlobalControl.h"
#include "app/rig/AdjustAndroid.h"
#include "app/rig/AdjustCamera.h"
#include "app/rig/AdjustTopSpotMenu.h"
#include "app/rig/AdjustUIOffset.h"
#include "app/rig/AdjustXRRig.h"
#include "app/rig/AutoSetEventCamera.h"
#include "app/rig/DeviceOrientationDisplay.h"
#include "app/rig/HideController.h"
#include "app/rig/HideSceneObjects.h"

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRController.h"
#include "engine/xr/XRInteractorLineVisual.h"
#include "tests/support/CaseName.h"
#include "tests/support/StoredFields.h"
#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Testing::ExpectNear;

// Compares by the angle between the two rotations, not by components, because Euler triples are
// not unique: a yaw of -75 and a yaw of 285 are the same rotation. The expected Euler values go
// into the failure text, since the angle alone does not tell which pose was wanted.
void ExpectSameRotation(const Engine::Quaternion& actual, const Vector3& euler) {
    EXPECT_LT(Engine::Rotation::Angle(actual, Engine::Rotation::Euler(euler)), 0.01f)
        << "expected Euler (" << euler.x << ", " << euler.y << ", " << euler.z << ")";
}

// Phone means nothing more than headset mode switched off on the input system; see Use.
enum class Device { Headset, Phone };

const char* DeviceName(Device device) { return device == Device::Headset ? "headset" : "phone"; }

// A world with an input system in the given mode and an active scene of the given name.
class Adaptation : public ::testing::Test {
protected:
    // Has to run before the component under test is added, because most of the components here
    // read the device mode and the scene during their creation step. Each call makes a further
    // scene in the same world and makes that one active, so a test may call it again for a second
    // device.
    void Use(Device device, const std::string& sceneName) {
        input.SetHeadsetMode(device == Device::Headset);
        scene = &world.CreateScene(sceneName);
        world.SetActiveScene(*scene);
    }

    // Adds a component whose creation step runs once set() has filled its fields, as a scene
    // load does.
    template <class T>
    T& AddWithFields(SceneObject& object, const std::function<void(T&)>& set) {
        // Holds back creation steps until this scope ends, which is when the function returns. By
        // then set() has filled the fields, and the caller gets a component that has already
        // adapted. With a plain AddComponent the creation step would find the references still
        // null and skip its work.
        Engine::World::DeferredCreation scope(world);
        T& component = object.AddComponent<T>();
        set(component);
        return component;
    }

    // Declared before input because input is constructed from it. Members are destroyed in reverse
    // order, so the input system also goes before the world it refers to.
    Engine::World world;
    Engine::InputSystem input{world};
    // Null until Use has run, then the scene of the latest call. It is a plain pointer and the
    // fixture does not delete it.
    Engine::Scene* scene = nullptr;
};

// ---------------------------------------------------------------- field of view

struct CameraCase {
    // Labels the case in the test's name and is not read by the test body. Googletest requires
    // such names to be unique within a suite and made of letters, digits and underscores.
    std::string name;
    Device device;
    std::string scene;
    float expected;  // the scene's value is 60
};

// Adaptation is already a ::testing::Test, so that TEST_F can use it directly. The table-driven
// suites therefore add only WithParamInterface; deriving from TestWithParam as well would bring in
// a second Test base.
class FieldOfView : public Adaptation, public ::testing::WithParamInterface<CameraCase> {};

// No frame is stepped here, so the expected value must be in place as soon as the creation step
// has run.
TEST_P(FieldOfView, IsSetForTheDeviceAndActiveScene) {
    const CameraCase& c = GetParam();
    Use(c.device, c.scene);
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    // 60 differs from both values that the component sets, 50 and 73, so a camera left alone can
    // be told from an adapted one.
    camera.fieldOfView = 60.0f;
    AddWithFields<AdjustCamera>(cameraObject, [&](AdjustCamera& a) { a.cam = &camera; });
    EXPECT_FLOAT_EQ(camera.fieldOfView, c.expected) << DeviceName(c.device) << " in " << c.scene;
}

// A headset gets 50 whatever the scene is called. A phone gets 50 in Menu and 73 in the two solar
// system scenes, and in any other scene the camera keeps its 60. The last row differs from Menu
// only in the case of one letter and must count as another scene.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldOfView,
    ::testing::Values(CameraCase{"HeadsetInMenu", Device::Headset, "Menu", 50.0f},
                      CameraCase{"HeadsetInSolarSystemScene", Device::Headset, "SolarSystemScene", 50.0f},
                      CameraCase{"HeadsetInSolarSystemTourScene", Device::Headset, "SolarSystemTourScene", 50.0f},
                      CameraCase{"HeadsetInAnotherScene", Device::Headset, "Sandbox", 50.0f},
                      CameraCase{"PhoneInMenu", Device::Phone, "Menu", 50.0f},
                      CameraCase{"PhoneInSolarSystemScene", Device::Phone, "SolarSystemScene", 73.0f},
                      CameraCase{"PhoneInSolarSystemTourScene", Device::Phone, "SolarSystemTourScene", 73.0f},
                      CameraCase{"PhoneInAnotherSceneKeepsTheScenesValue", Device::Phone, "Sandbox", 60.0f},
                      CameraCase{"PhoneNamesCompareExactly", Device::Phone, "menu", 60.0f}),
    Testing::CaseName());

// ---------------------------------------------------------------- rig pose

struct RigCase {
    std::string name;
    Device device;
    std::string scene;  // the scene that holds the rig (the active one is another)
    // Position and euler are the rig's local pose after the creation step.
    Vector3 position;
    Vector3 euler;
};

class RigPose : public Adaptation, public ::testing::WithParamInterface<RigCase> {};

// The rig's scene decides, not the active one: the adapting object sits in a scene of
// another name that is active.
TEST_P(RigPose, IsSetByTheNameOfTheRigsScene) {
    const RigCase& c = GetParam();
    // The active scene carries a name without a pose of its own. If the component went by the
    // active scene, the rig would keep its start pose and the Menu and solar system rows would
    // fail.
    Use(c.device, "Sandbox");
    Engine::Scene& rigScene = world.CreateScene(c.scene);
    SceneObject& rig = world.CreateObject("XR Rig", &rigScene);
    // The start pose matches none of the poses set for a known scene. The rows with such a scene
    // therefore prove that position and rotation were both replaced, and AnotherSceneUnchanged
    // proves that neither was touched.
    rig.GetTransform().SetLocalPosition({7.0f, 8.0f, 9.0f});
    rig.GetTransform().SetLocalRotation(Engine::Rotation::Euler(5.0f, 6.0f, 7.0f));
    SceneObject& adapter = world.CreateObject("Adapter", scene);
    AddWithFields<AdjustXRRig>(adapter, [&](AdjustXRRig& a) { a.XRRig = &rig; });
    ExpectNear(rig.GetTransform().LocalPosition(), c.position);
    ExpectSameRotation(rig.GetTransform().LocalRotation(), c.euler);
}

// Only the Menu rotation depends on the device: a yaw of 90 on a headset, a pitch of -18 with a
// yaw of -75 on a phone. The two solar system scenes share one position without rotation on both
// devices.
INSTANTIATE_TEST_SUITE_P(
    Table, RigPose,
    ::testing::Values(
        RigCase{"MenuHeadset", Device::Headset, "Menu", {2.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
        RigCase{"MenuPhone", Device::Phone, "Menu", {2.0f, 0.0f, 0.0f}, {-18.0f, -75.0f, 0.0f}},
        RigCase{"SolarSystemSceneHeadset", Device::Headset, "SolarSystemScene", {-133.9f, 44.1f, 0.0f}, {0, 0, 0}},
        RigCase{"SolarSystemScenePhone", Device::Phone, "SolarSystemScene", {-133.9f, 44.1f, 0.0f}, {0, 0, 0}},
        RigCase{"TourSceneHeadset", Device::Headset, "SolarSystemTourScene", {-133.9f, 44.1f, 0.0f}, {0, 0, 0}},
        RigCase{"TourScenePhone", Device::Phone, "SolarSystemTourScene", {-133.9f, 44.1f, 0.0f}, {0, 0, 0}},
        RigCase{"AnotherSceneUnchanged", Device::Phone, "Sandbox2", {7.0f, 8.0f, 9.0f}, {5.0f, 6.0f, 7.0f}}),
    Testing::CaseName());

// AdjustAndroid runs before the first frame, after every creation step: its world yaw of 90
// is what stays on a rig that AdjustXRRig turned as well.
TEST_F(Adaptation, AndroidYawBeforeTheFirstFrameWinsOverTheRigPose) {
    // The parent's yaw of 30 separates world from local rotation. A world yaw of 90 under it is a
    // local yaw of 60, so a component that wrote 90 as the local yaw would end at 120 in the world
    // and fail the last rotation check.
    Use(Device::Phone, "Menu");
    SceneObject& parent = world.CreateObject("Stage");
    parent.GetTransform().SetLocalRotation(Engine::Rotation::Euler(0.0f, 30.0f, 0.0f));
    SceneObject& rig = world.CreateObject("XR Rig");
    rig.GetTransform().SetParent(&parent.GetTransform(), false);
    AddWithFields<AdjustXRRig>(rig, [&](AdjustXRRig& a) { a.XRRig = &rig; });
    auto& android = rig.AddComponent<AdjustAndroid>();
    // AdjustAndroid is already on the rig, yet the rotation is still the one from AdjustXRRig.
    // This pins that AdjustAndroid does nothing in its creation step.
    ExpectSameRotation(rig.GetTransform().LocalRotation(), {-18.0f, -75.0f, 0.0f});
    world.Step(0.02f);
    // The test never assigns camOffset; the component has looked up the rig itself during the
    // first step.
    EXPECT_EQ(android.camOffset.Get(), &rig);
    ExpectSameRotation(rig.GetTransform().Rotation(), {0.0f, 90.0f, 0.0f});  // world, under the turned parent
    // The position is still the one that AdjustXRRig set, as AdjustAndroid replaces the rotation
    // alone.
    ExpectNear(rig.GetTransform().LocalPosition(), {2.0f, 0.0f, 0.0f});
}

TEST_F(Adaptation, AndroidWithoutAnActiveXRRigChangesNothing) {
    Use(Device::Phone, "SolarSystemScene");
    SceneObject& rig = world.CreateObject("XR Rig");
    // The rig exists under the expected name but is inactive, and the lookup must not return it.
    rig.SetActive(false);
    SceneObject& other = world.CreateObject("Adapter");
    auto& android = other.AddComponent<AdjustAndroid>();
    // Capturing starts before the step in which the lookup happens. Finding no rig is silent here,
    // unlike the unset references further down, which each give a warning.
    Engine::LogCapture log;
    world.Step(0.02f);
    EXPECT_EQ(android.camOffset.Get(), nullptr);
    ExpectSameRotation(rig.GetTransform().Rotation(), {0.0f, 0.0f, 0.0f});
    ExpectSameRotation(other.GetTransform().Rotation(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(Adaptation, UIOffsetGetsItsFixedPoseOnEveryDevice) {
    // Both passes share one world, so the second adds another scene and another object with the
    // same names. That does no harm, because the component is given its object by reference and
    // does not search for it.
    for (Device device : {Device::Headset, Device::Phone}) {
        Use(device, "SolarSystemScene");
        SceneObject& offset = world.CreateObject("UI Offset");
        // A start position away from the target, so that the check below cannot pass on an
        // untouched object.
        offset.GetTransform().SetLocalPosition({1.0f, 1.0f, 1.0f});
        AddWithFields<AdjustUIOffset>(offset, [&](AdjustUIOffset& a) { a.UIOffset = &offset; });
        ExpectNear(offset.GetTransform().LocalPosition(), {0.0f, 0.0295f, 0.0351f});
        ExpectSameRotation(offset.GetTransform().LocalRotation(), {34.906f, 0.0f, 0.0f});
    }
}

// ---------------------------------------------------------------- top-spot window

struct TopSpotCase {
    std::string name;
    // Each entry is written to tourCalculator just before the enable it belongs to. More than one
    // entry shows that the placement is redone at every enable and not only at the first.
    std::vector<int> laps;  // the count at each enable, in turn
    Vector3 position;       // after the last enable
    Vector3 euler;
    // Two lines mean that the window was placed; an empty list means that the count matched no
    // branch. The test also derives the expected feature reference from this length.
    std::vector<std::string> lines;  // information lines of the last enable
};

class TopSpotWindow : public Adaptation, public ::testing::WithParamInterface<TopSpotCase> {};

TEST_P(TopSpotWindow, IsPlacedAtEachEnableByTheLapCount) {
    const TopSpotCase& c = GetParam();
    Use(Device::Headset, "SolarSystemTourScene");
    auto& control = world.CreateObject("Globals").AddComponent<GlobalControl>();
    SceneObject& topSpot = world.CreateObject("TopSpot");
    SceneObject& window = world.CreateObject("DataLayerWindowTopSpot");
    // With the window under TopSpot, switching the parent on and off enables and disables the
    // component on the window. The loop relies on this.
    window.GetTransform().SetParent(&topSpot.GetTransform(), false);
    window.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // Switched off before the component is added, so that adding it does not count as an enable.
    // The first enable then happens in the loop, with the case's lap count already set.
    topSpot.SetActive(false);
    auto& adjust = window.AddComponent<AdjustTopSpotMenu>();
    for (size_t i = 0; i < c.laps.size(); ++i) {
        control.tourCalculator = c.laps[i];
        // A new capture for each pass keeps the lines of earlier enables out of the comparison. It
        // is still open while TopSpot is switched off again, so a line written on disable would
        // also fail the last pass.
        Engine::LogCapture log;
        topSpot.SetActive(true);
        // Without switching off again, the next pass would find TopSpot already active and no
        // further enable would happen.
        topSpot.SetActive(false);
        if (i + 1 == c.laps.size()) {
            std::vector<std::string> lines;
            for (const Engine::LogEntry& e : log.Entries()) lines.push_back(e.message);
            EXPECT_EQ(lines, c.lines);
        }
    }
    ExpectNear(window.GetTransform().LocalPosition(), c.position);
    ExpectSameRotation(window.GetTransform().LocalRotation(), c.euler);
    // The component fills feature itself when it finds the window. With a negative count it does
    // not get that far, and feature stays null.
    EXPECT_EQ(adjust.feature.Get(), c.lines.size() == 2 ? &window : nullptr);
}

// ZeroThenOnePlacesItAgain, traced: the enable at 0 puts the window at (0, -3, -5), the enable at
// 1 moves it to (-2.5, -3, -4), and only the lines of the second are compared. A count of 5 gives
// the same pose as 1. A count of -1 is neither zero nor above zero, so the window keeps its start
// position (1, 2, 3) and nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    Table, TopSpotWindow,
    ::testing::Values(
        TopSpotCase{"FirstLap", {0}, {0.0f, -3.0f, -5.0f}, {70.0f, 75.0f, 0.0f},
                    {"tourCalculator == 0", "dataLayerWindowTopSpot found"}},
        TopSpotCase{"AfterOneLap", {1}, {-2.5f, -3.0f, -4.0f}, {90.0f, 150.0f, 0.0f},
                    {"tourCalculator > 0", "dataLayerWindowTopSpot found"}},
        TopSpotCase{"ZeroThenOnePlacesItAgain", {0, 1}, {-2.5f, -3.0f, -4.0f}, {90.0f, 150.0f, 0.0f},
                    {"tourCalculator > 0", "dataLayerWindowTopSpot found"}},
        TopSpotCase{"ManyLaps", {0, 1, 5}, {-2.5f, -3.0f, -4.0f}, {90.0f, 150.0f, 0.0f},
                    {"tourCalculator > 0", "dataLayerWindowTopSpot found"}},
        TopSpotCase{"NegativeCountDoesNothing", {-1}, {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {}}),
    Testing::CaseName());

TEST_F(Adaptation, TopSpotWithoutTheWindowStillWritesTheCount) {
    Use(Device::Headset, "SolarSystemTourScene");
    // The count is left at its initial value, which the expected message shows to be 0.
    world.CreateObject("Globals").AddComponent<GlobalControl>();
    SceneObject& holder = world.CreateObject("TopSpot");
    holder.SetActive(false);
    auto& adjust = holder.AddComponent<AdjustTopSpotMenu>();
    Engine::LogCapture log;
    holder.SetActive(true);
    // Exactly one entry: the line for the count is written before the window is looked up, and a
    // failed lookup adds neither the second line nor a warning.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "tourCalculator == 0");
    EXPECT_EQ(adjust.feature.Get(), nullptr);
}

// ---------------------------------------------------------------- event camera, orientation

TEST_F(Adaptation, EventCameraBecomesTheMainCameraBeforeTheFirstFrame) {
    Use(Device::Phone, "Menu");
    SceneObject& head = world.CreateObject("Main Camera");
    // The tag is what marks this camera as the main one. The other camera has none, so the
    // component cannot just take any camera it meets.
    head.SetTag("MainCamera");
    auto& main = head.AddComponent<Engine::Camera>();
    SceneObject& other = world.CreateObject("Other Camera");
    auto& second = other.AddComponent<Engine::Camera>();
    SceneObject& panel = world.CreateObject("Menu Canvas");
    auto& canvas = panel.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    // Starts on the wrong camera, so that the change is visible and an already assigned camera is
    // shown to be replaced.
    canvas.worldCamera = &second;
    panel.AddComponent<AutoSetEventCamera>();
    // An object without a canvas: the step below has to get past this component without failing,
    // though nothing is asserted about it.
    world.CreateObject("No Canvas").AddComponent<AutoSetEventCamera>();
    EXPECT_EQ(canvas.worldCamera.Get(), &second);  // not on creation
    world.Step(0.02f);
    EXPECT_EQ(canvas.worldCamera.Get(), &main);
    EXPECT_EQ(canvas.EventCamera(), &main);
}

struct OrientationCase {
    std::string name;
    Engine::DeviceOrientation orientation;
    // The whole text of the label, prefix included, as the component writes it.
    std::string text;
};

class OrientationReadout : public Adaptation, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(OrientationReadout, NamesTheCurrentOrientationEveryFrame) {
    Use(Device::Phone, "Menu");
    SceneObject& label = world.CreateObject("Orientation");
    auto& text = label.AddComponent<Engine::Text>();
    auto& display = label.AddComponent<DeviceOrientationDisplay>();
    // Can be assigned after AddComponent without deferred creation, because the component first
    // needs the text when a frame runs.
    display.orientationText = &text;
    // The first frame shows Unknown and the second the case's orientation. A component that read
    // the orientation only once would still show Unknown at the end.
    input.SetOrientation(Engine::DeviceOrientation::Unknown);
    world.Step(0.02f);
    EXPECT_EQ(text.GetText(), "Device Orientation: Unknown");
    input.SetOrientation(GetParam().orientation);
    world.Step(0.02f);
    EXPECT_EQ(text.GetText(), GetParam().text);
}

// Each row expects the fixed prefix followed by the enumerator's name. Unknown needs no row, since
// every case passes through it in its first frame.
INSTANTIATE_TEST_SUITE_P(
    Table, OrientationReadout,
    ::testing::Values(
        OrientationCase{"Portrait", Engine::DeviceOrientation::Portrait, "Device Orientation: Portrait"},
        OrientationCase{"PortraitUpsideDown", Engine::DeviceOrientation::PortraitUpsideDown,
                        "Device Orientation: PortraitUpsideDown"},
        OrientationCase{"LandscapeLeft", Engine::DeviceOrientation::LandscapeLeft, "Device Orientation: LandscapeLeft"},
        OrientationCase{"LandscapeRight", Engine::DeviceOrientation::LandscapeRight,
                        "Device Orientation: LandscapeRight"},
        OrientationCase{"FaceUp", Engine::DeviceOrientation::FaceUp, "Device Orientation: FaceUp"},
        OrientationCase{"FaceDown", Engine::DeviceOrientation::FaceDown, "Device Orientation: FaceDown"}),
    Testing::CaseName());

TEST_F(Adaptation, OrientationReadoutWithoutATextDoesNothing) {
    Use(Device::Phone, "Menu");
    world.CreateObject("Orientation").AddComponent<DeviceOrientationDisplay>();
    Engine::LogCapture log;
    // Several frames, because the component works per frame: an unset text must stay harmless and
    // silent each time, not only the first.
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(log.Entries().size(), 0u);
}

// ---------------------------------------------------------------- hide components

struct HideCase {
    std::string name;
    Device device;
    // The three flags are the expected states after creation. The tests start the objects in the
    // opposite state, so a component that does nothing fails.
    bool instructionsButton;  // active after creation
    bool baseGrid;
    bool xrDevSim;
};

class HideObjects : public Adaptation, public ::testing::WithParamInterface<HideCase> {
protected:
    // Makes an object that is already in the given active state before the component under test is
    // created.
    SceneObject& Aux(const char* name, bool active) {
        SceneObject& object = world.CreateObject(name);
        object.SetActive(active);
        return object;
    }
};

// The menu's three objects start the other way round, so that every one is seen to change.
TEST_P(HideObjects, MenuShowsOrHidesItsThreeObjects) {
    const HideCase& c = GetParam();
    Use(c.device, "Menu");
    SceneObject& button = Aux("InstructionsButton", !c.instructionsButton);
    // Started active outright instead of from the case, which comes to the same: baseGrid is false
    // on both devices.
    SceneObject& grid = Aux("Base Grid", true);
    SceneObject& simulator = Aux("XR Device Simulator", !c.xrDevSim);
    // The Adaptation object is created while the arguments are evaluated, before the deferral
    // begins; only the component's creation step is held back until its three references are set.
    AddWithFields<HideSceneObjectsMenu>(world.CreateObject("Adaptation"), [&](HideSceneObjectsMenu& h) {
        h.instructionsButton = &button;
        h.baseGrid = &grid;
        h.xrDevSim = &simulator;
    });
    EXPECT_EQ(button.ActiveSelf(), c.instructionsButton);
    EXPECT_EQ(grid.ActiveSelf(), c.baseGrid);
    EXPECT_EQ(simulator.ActiveSelf(), c.xrDevSim);
}

TEST_P(HideObjects, SolarSystemSceneHidesTheGridAndShowsTheSimulatorOnAHeadset) {
    // Of the case's flags only xrDevSim is used here. This component has no button, and the grid
    // is expected to be hidden on both devices.
    const HideCase& c = GetParam();
    Use(c.device, "SolarSystemScene");
    SceneObject& grid = Aux("Base Grid", true);
    SceneObject& simulator = Aux("XR Device Simulator", !c.xrDevSim);
    AddWithFields<HideSceneObjectsSolarSystemScene>(world.CreateObject("Adaptation"),
                                                    [&](HideSceneObjectsSolarSystemScene& h) {
                                                        h.baseGrid = &grid;
                                                        h.xrDevSim = &simulator;
                                                    });
    EXPECT_FALSE(grid.ActiveSelf());
    EXPECT_EQ(simulator.ActiveSelf(), c.xrDevSim);
}

// One table serves both tests above, so a changed flag affects the menu and the solar system scene
// alike.
INSTANTIATE_TEST_SUITE_P(Table, HideObjects,
                         ::testing::Values(HideCase{"Headset", Device::Headset, true, false, true},
                                           HideCase{"Phone", Device::Phone, false, false, false}),
                         Testing::CaseName());

// ---------------------------------------------------------------- controllers

struct ControllerCase {
    std::string name;
    Device device;
    // Returns the added component as its base type, so that one test body can set the references
    // of all four component types.
    std::function<HideControllerVisuals&(SceneObject&)> add;
    bool model;  // a model is made before the first frame
    bool line;   // the line visual is enabled, its renderer drawing
};

template <class T>
std::function<HideControllerVisuals&(SceneObject&)> Adds() {
    // The return type must be written out. Left to deduction, the lambda would return a T by
    // value, and the test would set the references on a temporary instead of on the component in
    // the world.
    return [](SceneObject& object) -> HideControllerVisuals& { return object.AddComponent<T>(); };
}

class ControllerVisuals : public Adaptation, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(ControllerVisuals, KeepTheModelAndLineOnAHeadsetAndDropThemOnAPhone) {
    const ControllerCase& c = GetParam();
    Use(c.device, "SolarSystemScene");
    SceneObject& modelSource = world.CreateObject("Controller Model");
    auto modelTemplate = Engine::Template::FromObject(modelSource);
    // The source has served its purpose once the template is made. Destroying it at once leaves
    // the hand's own model as the only one that could appear.
    world.DestroyImmediate(&modelSource);

    SceneObject& hand = world.CreateObject("LeftHand Controller");
    {
        // The controller, the line and the hide component all wait for the end of this block. By
        // then the hide component has its two references, and the controller its modelPrefab.
        Engine::World::DeferredCreation scope(world);
        auto& controller = hand.AddComponent<Engine::XRController>();
        controller.controllerNode = Engine::XRNode::LeftHand;
        controller.modelPrefab = modelTemplate;
        auto& line = hand.AddComponent<Engine::XRInteractorLineVisual>();
        HideControllerVisuals& hide = c.add(world.CreateObject("Adaptation"));
        hide.XRController = &controller;
        hide.interactorLine = &line;
    }
    // Fetched again because the references above end with their block.
    auto* controller = hand.GetComponent<Engine::XRController>();
    auto* line = hand.GetComponent<Engine::XRInteractorLineVisual>();
    EXPECT_EQ(line->IsEnabled(), c.line);
    // The test never adds a MeshRenderer; it comes with the line visual. Both are checked, since a
    // disabled visual with an enabled renderer would still leave a line drawn.
    EXPECT_EQ(hand.GetComponent<Engine::MeshRenderer>()->IsEnabled(), c.line);
    world.Step(0.02f);
    EXPECT_EQ(controller->Model() != nullptr, c.model);
    // On a phone the template reference itself is cleared, not just the model left out, so there
    // is nothing from which the controller could make a model later.
    EXPECT_EQ(static_cast<bool>(controller->modelPrefab), c.model);
}

// Two scenes, two hands and two devices. The outcome depends on the device alone; the rows check
// that all four component types keep to it.
INSTANTIATE_TEST_SUITE_P(
    Table, ControllerVisuals,
    ::testing::Values(
        ControllerCase{"LeftMenuHeadset", Device::Headset, Adds<HideLeftControllerMenu>(), true, true},
        ControllerCase{"LeftMenuPhone", Device::Phone, Adds<HideLeftControllerMenu>(), false, false},
        ControllerCase{"LeftSolarHeadset", Device::Headset, Adds<HideLeftControllerSolarSystemScene>(), true, true},
        ControllerCase{"LeftSolarPhone", Device::Phone, Adds<HideLeftControllerSolarSystemScene>(), false, false},
        ControllerCase{"RightMenuHeadset", Device::Headset, Adds<HideRightControllerMenu>(), true, true},
        ControllerCase{"RightMenuPhone", Device::Phone, Adds<HideRightControllerMenu>(), false, false},
        ControllerCase{"RightSolarHeadset", Device::Headset, Adds<HideRightControllerSolarSystemScene>(), true, true},
        ControllerCase{"RightSolarPhone", Device::Phone, Adds<HideRightControllerSolarSystemScene>(), false, false}),
    Testing::CaseName());

// A line that the scene left disabled is enabled on a headset, and its renderer with it.
TEST_F(Adaptation, HeadsetEnablesALineTheSceneLeftOff) {
    Use(Device::Headset, "Menu");
    SceneObject& hand = world.CreateObject("RightHand Controller");
    Engine::XRInteractorLineVisual* line = nullptr;
    {
        Engine::World::DeferredCreation scope(world);
        line = &hand.AddComponent<Engine::XRInteractorLineVisual>();
        // Switched off while creation is deferred, as a stored scene would have it, so the hide
        // component meets a line that is already disabled.
        line->SetEnabled(false);
        world.CreateObject("Adaptation").AddComponent<HideRightControllerMenu>().interactorLine = line;
    }
    EXPECT_TRUE(line->IsEnabled());
    EXPECT_TRUE(hand.GetComponent<Engine::MeshRenderer>()->IsEnabled());
}

// ---------------------------------------------------------------- missing references

struct MissingCase {
    std::string name;
    Device device;
    std::function<void(Engine::World&)> add;  // adds the component without that reference
    // The exact text: the object's name, the component type in brackets, then the unset field. A
    // renamed field or type has to be changed here too.
    std::string warning;
};

class MissingReference : public Adaptation, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingReference, WarnsNamingItAndSkipsWhatNeededIt) {
    const MissingCase& c = GetParam();
    Use(c.device, "Menu");
    // Opened before the component is added, because the warning may come as early as the creation
    // step.
    Engine::LogCapture log;
    c.add(world);
    // One frame more, so that work done at the first frame is covered too and a warning repeated
    // there would show up.
    world.Step(0.02f);
    std::vector<std::string> warnings;
    for (const Engine::LogEntry& e : log.Entries()) {
        if (e.type == Engine::LogType::Warning) warnings.push_back(e.message);
    }
    // Compares the whole list, so a second warning fails as much as a missing one. Other
    // information lines are filtered out above and do not matter.
    EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 0);
}

// The first three rows use a plain AddComponent: the creation step runs at once and finds the only
// reference unset. The rows that do set some references need deferred creation, or those would be
// reported as missing as well.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingReference,
    ::testing::Values(
        MissingCase{"CameraWithoutCam", Device::Phone,
                    [](Engine::World& w) { w.CreateObject("Main Camera").AddComponent<AdjustCamera>(); },
                    "Main Camera (AdjustCamera): cam is not set; skipped"},
        MissingCase{"RigWithoutXRRig", Device::Headset,
                    [](Engine::World& w) { w.CreateObject("XR Rig").AddComponent<AdjustXRRig>(); },
                    "XR Rig (AdjustXRRig): XRRig is not set; skipped"},
        MissingCase{"UIOffsetWithoutIt", Device::Headset,
                    [](Engine::World& w) { w.CreateObject("Hand").AddComponent<AdjustUIOffset>(); },
                    "Hand (AdjustUIOffset): UIOffset is not set; skipped"},
        MissingCase{"MenuObjectsWithoutTheButton", Device::Headset,
                    [](Engine::World& w) {
                        Engine::SceneObject& grid = w.CreateObject("Base Grid");
                        Engine::World::DeferredCreation scope(w);
                        auto& hide = w.CreateObject("Adaptation").AddComponent<HideSceneObjectsMenu>();
                        hide.baseGrid = &grid;
                        hide.xrDevSim = &w.CreateObject("XR Device Simulator");
                    },
                    "Adaptation (HideSceneObjectsMenu): instructionsButton is not set; skipped"},
        MissingCase{"SolarObjectsWithoutTheGrid", Device::Phone,
                    [](Engine::World& w) {
                        Engine::World::DeferredCreation scope(w);
                        auto& hide = w.CreateObject("Adaptation").AddComponent<HideSceneObjectsSolarSystemScene>();
                        hide.xrDevSim = &w.CreateObject("XR Device Simulator");
                    },
                    "Adaptation (HideSceneObjectsSolarSystemScene): baseGrid is not set; skipped"},
        MissingCase{"PhoneControllerWithoutTheController", Device::Phone,
                    [](Engine::World& w) {
                        Engine::SceneObject& hand = w.CreateObject("LeftHand Controller");
                        Engine::World::DeferredCreation scope(w);
                        auto& line = hand.AddComponent<Engine::XRInteractorLineVisual>();
                        w.CreateObject("Adaptation").AddComponent<HideLeftControllerMenu>().interactorLine = &line;
                    },
                    "Adaptation (HideLeftControllerMenu): XRController is not set; skipped"},
        MissingCase{"ControllerWithoutTheLine", Device::Headset,
                    [](Engine::World& w) {
                        // Neither reference is set, yet only the line is reported. A headset keeps
                        // the controller's model, so the missing controller matters only on a
                        // phone, which the row above covers.
                        w.CreateObject("Adaptation").AddComponent<HideRightControllerSolarSystemScene>();
                    },
                    "Adaptation (HideRightControllerSolarSystemScene): interactorLine is not set; skipped"}),
    Testing::CaseName());

// The other references of a component with one missing still act.
TEST_F(Adaptation, AMissingMenuObjectLeavesTheOthersAdapted) {
    // A phone, because there both remaining objects have to be hidden; their change shows that the
    // missing button did not end the work early.
    Use(Device::Phone, "Menu");
    SceneObject& grid = world.CreateObject("Base Grid");
    SceneObject& simulator = world.CreateObject("XR Device Simulator");
    Engine::LogCapture log;
    AddWithFields<HideSceneObjectsMenu>(world.CreateObject("Adaptation"), [&](HideSceneObjectsMenu& h) {
        h.baseGrid = &grid;
        h.xrDevSim = &simulator;
    });
    EXPECT_FALSE(grid.ActiveSelf());
    EXPECT_FALSE(simulator.ActiveSelf());
    // One warning, for the button alone; the two references that are set must not be reported.
    EXPECT_EQ(log.CountType(Engine::LogType::Warning), 1);
}

// ---------------------------------------------------------------- stored fields

// The scene files name these fields: their stored names and order.
class DeviceStoredFields : public ::testing::TestWithParam<Testing::StoredCase> {};

// Needs no world or input system, so this suite does without the Adaptation fixture.
TEST_P(DeviceStoredFields, AreTheScenesNames) { Testing::ExpectStoredFields(GetParam()); }

using Engine::TypeCategory;
// Each row gives a label, the stored type name, the category and the field names in stored order.
// Engine types carry the prefix "Engine." in the stored name, so label and type name differ there.
// AutoSetEventCamera must store no fields at all. Renaming, adding or reordering a field in one of
// these classes means changing its row and the scene files that name it.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceStoredFields,
    ::testing::Values(
        Testing::StoredCase{"AndroidPhoneControl", "AndroidPhoneControl", TypeCategory::Component,
                            {"rotationSpeed", "cumulativeRotationX", "cumulativeRotationY", "globalUI",
                             "longPressDuration", "touchStartTime", "isLongPress", "currentPosition", "currentRotation",
                             "initialPinchDistance", "pinchZoomSpeed"}},
        Testing::StoredCase{"AdjustCamera", "AdjustCamera", TypeCategory::Component, {"cam"}},
        Testing::StoredCase{"AdjustXRRig", "AdjustXRRig", TypeCategory::Component, {"XRRig"}},
        Testing::StoredCase{"AdjustAndroid", "AdjustAndroid", TypeCategory::Component, {"camOffset"}},
        Testing::StoredCase{"AdjustUIOffset", "AdjustUIOffset", TypeCategory::Component, {"UIOffset"}},
        Testing::StoredCase{"AdjustTopSpotMenu", "AdjustTopSpotMenu", TypeCategory::Component, {"feature"}},
        Testing::StoredCase{"AutoSetEventCamera", "AutoSetEventCamera", TypeCategory::Component, {}},
        Testing::StoredCase{"DeviceOrientationDisplay", "DeviceOrientationDisplay", TypeCategory::Component,
                            {"orientationText"}},
        Testing::StoredCase{"HideSceneObjectsMenu", "HideSceneObjectsMenu", TypeCategory::Component,
                            {"instructionsButton", "xrDevSim", "baseGrid"}},
        Testing::StoredCase{"HideSceneObjectsSolarSystemScene", "HideSceneObjectsSolarSystemScene",
                            TypeCategory::Component, {"xrDevSim", "baseGrid"}},
        Testing::StoredCase{"HideLeftControllerMenu", "HideLeftControllerMenu", TypeCategory::Component,
                            {"XRController", "interactorLine"}},
        Testing::StoredCase{"HideRightControllerSolarSystemScene", "HideRightControllerSolarSystemScene",
                            TypeCategory::Component, {"XRController", "interactorLine"}},
        Testing::StoredCase{"XRController", "Engine.XRController", TypeCategory::Component,
                            {"controllerNode", "modelPrefab", "modelParent"}},
        Testing::StoredCase{"XRInteractorLineVisual", "Engine.XRInteractorLineVisual", TypeCategory::Component,
                            {"lineWidth", "lineLength"}}),
    Testing::CaseName());

}  // namespace
