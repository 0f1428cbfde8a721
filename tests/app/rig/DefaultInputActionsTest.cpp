/*
 * Drives a live action set through simulated controllers and checks what its actions, callbacks
 * and lookups report. The fixture owns a world, an input system on that world and an enabled set;
 * a test sets controls on a device, steps the world one frame, and then reads the actions or a
 * recorder's list. Control changes are thus seen only after a frame, and a press and its release
 * need a frame each. Recorders implement the generated callback interfaces, while DragListener
 * subscribes straight to an action, so the tests can tell the two kinds of subscription apart.
 * Later tests cover scheme lookup, masks, device limits and disposal.
 */
#include "app/rig/DefaultInputActions.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Reads and writes the set's private fields for the tests below.
struct DefaultInputActionsTestAccess {
    // These three return the stored index as it is, without the lookup that the public scheme
    // getters perform, so a test can see whether a lookup has happened yet.
    static int32_t GenericIndex(const DefaultInputActions& s) { return s.m_GenericXRControllerSchemeIndex; }
    static int32_t ContinuousIndex(const DefaultInputActions& s) { return s.m_ContinuousMoveSchemeIndex; }
    static int32_t NoncontinuousIndex(const DefaultInputActions& s) { return s.m_NoncontinuousMoveSchemeIndex; }
    // Plants an index so that a test can show the getter uses the stored value instead of
    // searching by name again.
    static void SetContinuousIndex(DefaultInputActions& s, int32_t index) { s.m_ContinuousMoveSchemeIndex = index; }
    static const std::vector<IGeneralActions*>& GeneralCallbacks(const DefaultInputActions& s) {
        return s.m_GeneralActionsCallbackInterfaces;
    }
};

namespace {

using Access = DefaultInputActionsTestAccess;
using Context = Engine::InputAction::CallbackContext;
using Names = std::vector<std::string>;

// Members are built in the order of declaration: the input system needs the world, and the two
// references need the input system's devices. Reordering them would bind to objects that do not
// exist yet. The set comes last and is therefore destroyed first.
class RigInput : public ::testing::Test {
protected:
    Engine::World world;
    Engine::InputSystem input{world};
    Engine::InputDevice& left = *input.LeftHand();
    Engine::InputDevice& right = *input.RightHand();
    DefaultInputActions set;

    // A new set starts disabled, so without this call the tests below would see no input.
    void SetUp() override { set.Enable(); }
    // Advances the world by one step of 0.02 s. The input system was given this world, so the step
    // is also what makes the actions take up new control values.
    void Frame() { world.Step(0.02f); }
};

// Records every call of the General interface as "Operation:phase".
class GeneralRecorder : public IGeneralActions {
public:
    // The prefix tells two recorders apart in one test: with "b." a drag start is recorded as
    // "b.Drag:Started".
    explicit GeneralRecorder(std::string prefix = "") : tag(std::move(prefix)) {}
    void OnMenu(const Context& c) override { Record("Menu", c); }
    void OnDragPosition(const Context& c) override { Record("DragPosition", c); }
    void OnDrag(const Context& c) override { Record("Drag", c); }
    void OnDragVelocity(const Context& c) override { Record("DragVelocity", c); }
    void OnDragPose(const Context& c) override { Record("DragPose", c); }
    Names calls;

private:
    void Record(const char* what, const Context& c) {
        calls.push_back(tag + what + ":" + Engine::InputActionPhaseName(c.phase));
    }
    std::string tag;
};

// A drag listener subscribed directly on the action, as grab movement does.
struct DragListener {
    int starts = 0;
    int ends = 0;
    void OnDragStartInput(const Context&) { ++starts; }
    void OnDragEndInput(const Context&) { ++ends; }
    // Subscribes to started and canceled only, so one press and release adds one to each counter.
    // The action is handed this object's address, so the listener has to stay alive while frames
    // run.
    void Join(Engine::InputAction& drag) {
        drag.started.Add(this, &DragListener::OnDragStartInput);
        drag.canceled.Add(this, &DragListener::OnDragEndInput);
    }
};

// Drag is bound to the right grip alone. The left grip is pressed before and released during the
// right-hand drag, to show that it neither starts nor ends one.
TEST_F(RigInput, RightGripStartsAndEndsDragLeftGripDoesNot) {
    DragListener listener;
    listener.Join(set.General().Drag());
    left.Set("gripPressed", true);
    Frame();
    EXPECT_EQ(listener.starts, 0);
    right.Set("gripPressed", true);
    Frame();
    EXPECT_EQ(listener.starts, 1);
    EXPECT_EQ(listener.ends, 0);
    left.Set("gripPressed", false);
    Frame();
    EXPECT_EQ(listener.ends, 0);
    right.Set("gripPressed", false);
    Frame();
    EXPECT_EQ(listener.starts, 1);
    EXPECT_EQ(listener.ends, 1);
}

TEST_F(RigInput, DragPositionAndVelocityFollowTheRightController) {
    right.Set("devicePosition", Engine::Vector3(0.1f, 1.2f, 0.3f));
    right.Set("deviceVelocity", Engine::Vector3(1.0f, 0.0f, -2.0f));
    // A clearly different left position: if DragPosition took its value from either hand, the 9s
    // would show up in it.
    left.Set("devicePosition", Engine::Vector3(9.0f));
    Frame();
    EXPECT_EQ(set.General().DragPosition().ReadValue<Engine::Vector3>(), Engine::Vector3(0.1f, 1.2f, 0.3f));
    EXPECT_EQ(set.General().DragVelocity().ReadValue<Engine::Vector3>(), Engine::Vector3(1.0f, 0.0f, -2.0f));
    EXPECT_EQ(set.LeftHand().Position().ReadValue<Engine::Vector3>(), Engine::Vector3(9.0f));
}

// Drag velocity has a second binding, on the velocity inside the Vive controller's pose. Setting
// the whole pose must therefore feed both DragVelocity and DragPose.
TEST_F(RigInput, ViveControllerVelocityAlsoFeedsDragVelocity) {
    // The usual right controller goes first, so that the value can come only from the new device.
    // The fixture's reference to it is not used after this.
    input.RemoveDevice(right);
    Engine::InputDevice& vive = input.AddDevice("ViveController", {"RightHand"});
    Frame();
    Engine::Pose pose;
    pose.velocity = {0.0f, 0.0f, 3.0f};
    vive.Set("devicePose", pose);
    Frame();
    EXPECT_EQ(set.General().DragVelocity().ReadValue<Engine::Vector3>(), Engine::Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(set.General().DragPose().ReadValue<Engine::Pose>().velocity, Engine::Vector3(0.0f, 0.0f, 3.0f));
}

// One control on one hand; the name labels the case in the test output.
struct ClickCase {
    const char* name;
    const char* control;
    bool leftHand;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ClickCase.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class MenuClick : public RigInput, public ::testing::WithParamInterface<ClickCase> {};

// Runs one press through its life: idle, pressed, held, released. Triggered holds for the frame of
// the press alone, so a held button does not open the menu again and again.
TEST_P(MenuClick, AnyStickOrPadClickTriggersMenuOnce) {
    Engine::InputDevice& hand = GetParam().leftHand ? left : right;
    Engine::InputAction& menu = set.General().Menu();
    // A frame with nothing pressed gives a baseline, so the later trigger can be put down to the
    // click.
    Frame();
    EXPECT_FALSE(menu.Triggered());
    hand.Set(GetParam().control, true);
    Frame();
    EXPECT_TRUE(menu.Triggered());
    Frame();
    EXPECT_FALSE(menu.Triggered()) << "held: only the press counts";
    hand.Set(GetParam().control, false);
    Frame();
    EXPECT_FALSE(menu.Triggered());
    EXPECT_EQ(menu.Phase(), Engine::InputActionPhase::Waiting);
}

// Six control names on two hands give twelve cases. The menu bindings name no hand, so each
// control has to work on both.
INSTANTIATE_TEST_SUITE_P(Table, MenuClick,
                         ::testing::Values(ClickCase{"LeftTouchpadClicked", "touchpadClicked", true},
                                           ClickCase{"LeftTrackpadPressed", "trackpadPressed", true},
                                           ClickCase{"LeftJoystickClicked", "joystickClicked", true},
                                           ClickCase{"LeftTouchpadClick", "touchpadClick", true},
                                           ClickCase{"LeftThumbstickClicked", "thumbstickClicked", true},
                                           ClickCase{"LeftTrackpadClicked", "trackpadClicked", true},
                                           ClickCase{"RightTouchpadClicked", "touchpadClicked", false},
                                           ClickCase{"RightTrackpadPressed", "trackpadPressed", false},
                                           ClickCase{"RightJoystickClicked", "joystickClicked", false},
                                           ClickCase{"RightTouchpadClick", "touchpadClick", false},
                                           ClickCase{"RightThumbstickClicked", "thumbstickClicked", false},
                                           ClickCase{"RightTrackpadClicked", "trackpadClicked", false}),
                         ::Testing::CaseName());

// The three buttons are pressed together, so one frame is enough to show that none of them reaches
// Menu.
TEST_F(RigInput, OtherButtonsDoNotTriggerMenu) {
    right.Set("primaryButton", true);
    right.Set("triggerPressed", true);
    right.Set("gripPressed", true);
    Frame();
    EXPECT_FALSE(set.General().Menu().Triggered());
}

// The stick through the anchor composites: Rotate Anchor carries x, Translate Anchor y,
// each after the composite's dead zone (0.125 .. 0.925); the unbound parts give 0.
struct AnchorCase {
    const char* name;
    Engine::Vector2 stick;
    Engine::Vector2 rotate;
    Engine::Vector2 translate;
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class Anchors : public RigInput, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, CompositeArithmetic) {
    // Both sticks get the same value, so the loop can hold each hand to the same expected numbers.
    left.Set("primary2DAxis", GetParam().stick);
    right.Set("primary2DAxis", GetParam().stick);
    Frame();
    for (bool isLeft : {true, false}) {
        SCOPED_TRACE(isLeft ? "left" : "right");
        Engine::Vector2 rotate = isLeft ? set.LeftHand().RotateAnchor().ReadValue<Engine::Vector2>()
                                        : set.RightHand().RotateAnchor().ReadValue<Engine::Vector2>();
        Engine::Vector2 translate = isLeft ? set.LeftHand().TranslateAnchor().ReadValue<Engine::Vector2>()
                                           : set.RightHand().TranslateAnchor().ReadValue<Engine::Vector2>();
        // The scaled axis is compared with a tolerance because the dead zone divides; the other
        // axis has unbound parts and must be exactly 0.
        EXPECT_NEAR(rotate.x, GetParam().rotate.x, 1e-6f);
        EXPECT_EQ(rotate.y, 0.0f);
        EXPECT_EQ(translate.x, 0.0f);
        EXPECT_NEAR(translate.y, GetParam().translate.y, 1e-6f);
    }
}

// DiagonalSplits shows that the dead zone works on each composite separately: 0.475 / 0.8 =
// 0.59375 and 0.675 / 0.8 = 0.84375. Applied to the whole stick, whose length is 1, it would have
// left 0.6 and 0.8.
INSTANTIATE_TEST_SUITE_P(Table, Anchors,
                         ::testing::Values(AnchorCase{"Centred", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                           AnchorCase{"FullRight", {1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}},
                                           AnchorCase{"HalfLeft", {-0.525f, 0.0f}, {-0.5f, 0.0f}, {0.0f, 0.0f}},
                                           AnchorCase{"HalfDown", {0.0f, -0.525f}, {0.0f, 0.0f}, {0.0f, -0.5f}},
                                           AnchorCase{"InsideTheDeadZone", {0.1f, -0.1f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                           AnchorCase{
                                               "DiagonalSplits", {0.6f, 0.8f}, {0.59375f, 0.0f}, {0.0f, 0.84375f}}),
                         ::Testing::CaseName());

// The asset spells the axis "Primary2DAxis" for the left Move and "primary2DAxis" for the right,
// and both must find the same control name. Full deflection is used because the dead zone leaves a
// length of 1 unchanged.
TEST_F(RigInput, MoveMatchesTheRightPrimaryAxisWithoutRegardToCase) {
    right.Set("primary2DAxis", Engine::Vector2(0.0f, 1.0f));
    left.Set("primary2DAxis", Engine::Vector2(1.0f, 0.0f));
    Frame();
    EXPECT_EQ(set.RightHand().Move().ReadValue<Engine::Vector2>(), Engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(set.LeftHand().Move().ReadValue<Engine::Vector2>(), Engine::Vector2(1.0f, 0.0f));
    EXPECT_EQ(set.RightHand().Move().Controls().size(), 1u);
}

// Enabling or disabling the set reaches all four maps, while a wrapper's own Enable touches its
// map alone: General comes back on and HMD stays off.
TEST_F(RigInput, WrappersEnableAndDisableTheirMaps) {
    EXPECT_TRUE(set.HMD().enabled());
    EXPECT_TRUE(set.LeftHand().enabled());
    EXPECT_TRUE(set.RightHand().enabled());
    EXPECT_TRUE(set.General().enabled());
    set.Disable();
    EXPECT_FALSE(set.HMD().enabled());
    EXPECT_FALSE(set.LeftHand().enabled());
    EXPECT_FALSE(set.RightHand().enabled());
    EXPECT_FALSE(set.General().enabled());
    set.General().Enable();
    EXPECT_TRUE(set.General().enabled());
    EXPECT_FALSE(set.HMD().enabled());
}

// Wrappers are handed out by value, so it is the addresses of the actions and maps behind them
// that are compared. Two wrappers, the asset and a lookup by "Map/Action" path must lead to the
// same objects.
TEST_F(RigInput, EveryWrapperAddressesTheSameMapAndActions) {
    GeneralActions a = set.General();
    GeneralActions b = set.General();
    EXPECT_EQ(&a.Drag(), &b.Drag());
    EXPECT_EQ(&a.Get(), &static_cast<Engine::InputActionMap&>(b));
    EXPECT_EQ(&a.Get(), set.asset().FindActionMap("General"));
    EXPECT_EQ(&set.LeftHand().UIPress(), set.FindAction("LeftHand/UI Press"));
    EXPECT_EQ(&set.RightHand().TeleportModeActivate(), set.FindAction("RightHand/Teleport Mode Activate"));
    EXPECT_EQ(&set.HMD().Rotation(), set.FindAction("HMD/Rotation"));
    EXPECT_TRUE(set.Contains(&set.General().DragPose()));
    // An unknown name gives null by default and throws only when the second argument asks for it.
    EXPECT_EQ(set.FindAction("Nothing"), nullptr);
    EXPECT_THROW(set.FindAction("Nothing", true), Engine::InputNotFoundError);
}

// Adding the same object again, or null, must leave the list and the handlers as they were. A
// second registration would double each recorded call.
TEST_F(RigInput, AddCallbacksTwiceRegistersOnce) {
    GeneralRecorder recorder;
    set.General().AddCallbacks(&recorder);
    set.General().AddCallbacks(&recorder);
    set.General().AddCallbacks(nullptr);
    EXPECT_EQ(Access::GeneralCallbacks(set).size(), 1u);
    Engine::InputAction& drag = set.General().Drag();
    EXPECT_EQ(drag.started.Count(), 1u);
    EXPECT_EQ(drag.performed.Count(), 1u);
    EXPECT_EQ(drag.canceled.Count(), 1u);
    right.Set("gripPressed", true);
    Frame();
    right.Set("gripPressed", false);
    Frame();
    // A button passes through Started and Performed in the frame of the press, and Canceled
    // follows on release.
    EXPECT_EQ(recorder.calls, (Names{"Drag:Started", "Drag:Performed", "Drag:Canceled"}));
}

// Removing an object that was never added, or null, must not disturb the one that was. The press
// then yields two calls, and after the real removal both the list and the action's handlers are
// empty.
TEST_F(RigInput, RemoveCallbacksOfAnUnknownObjectChangesNothing) {
    GeneralRecorder registered;
    GeneralRecorder stranger;
    set.General().AddCallbacks(&registered);
    set.General().RemoveCallbacks(&stranger);
    set.General().RemoveCallbacks(nullptr);
    EXPECT_EQ(Access::GeneralCallbacks(set), (std::vector<IGeneralActions*>{&registered}));
    right.Set("gripPressed", true);
    Frame();
    EXPECT_EQ(registered.calls.size(), 2u);
    set.General().RemoveCallbacks(&registered);
    EXPECT_TRUE(Access::GeneralCallbacks(set).empty());
    EXPECT_EQ(set.General().Drag().started.Count(), 0u);
}

// SetCallbacks drops the interface objects registered earlier, but it must not clear handlers that
// were added straight to an action.
TEST_F(RigInput, SetCallbacksReplacesAndLeavesDirectSubscriptions) {
    GeneralRecorder a("a.");
    GeneralRecorder b("b.");
    DragListener direct;
    direct.Join(set.General().Drag());
    set.General().AddCallbacks(&a);
    set.General().SetCallbacks(&b);
    right.Set("gripPressed", true);
    Frame();
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(b.calls, (Names{"b.Drag:Started", "b.Drag:Performed"}));
    EXPECT_EQ(direct.starts, 1);

    // Null is a valid argument here: it removes the current callbacks and registers none. The
    // release and the menu click that follow would both add to b.calls if b were still attached.
    set.General().SetCallbacks(nullptr);
    EXPECT_TRUE(Access::GeneralCallbacks(set).empty());
    right.Set("gripPressed", false);
    Frame();
    right.Set("joystickClicked", true);
    Frame();
    EXPECT_EQ(b.calls.size(), 2u);
    EXPECT_EQ(direct.ends, 1) << "the direct subscription stays";
}

// A hand map's callbacks reach the operation of each action in map order.
class LeftRecorder : public ILeftHandActions {
public:
    Names calls;
    void OnPosition(const Context&) override { calls.push_back("Position"); }
    void OnRotation(const Context&) override { calls.push_back("Rotation"); }
    void OnSelect(const Context&) override { calls.push_back("Select"); }
    void OnActivate(const Context&) override { calls.push_back("Activate"); }
    void OnUIPress(const Context&) override { calls.push_back("UIPress"); }
    void OnHapticDevice(const Context&) override { calls.push_back("HapticDevice"); }
    void OnTeleportSelect(const Context&) override { calls.push_back("TeleportSelect"); }
    void OnTeleportModeActivate(const Context&) override { calls.push_back("TeleportModeActivate"); }
    void OnTeleportModeCancel(const Context&) override { calls.push_back("TeleportModeCancel"); }
    void OnTurn(const Context&) override { calls.push_back("Turn"); }
    void OnMove(const Context&) override { calls.push_back("Move"); }
    void OnRotateAnchor(const Context&) override { calls.push_back("RotateAnchor"); }
    void OnTranslateAnchor(const Context&) override { calls.push_back("TranslateAnchor"); }
    void OnJoystick(const Context&) override { calls.push_back("Joystick"); }
};

TEST_F(RigInput, HandCallbacksFollowMapOrder) {
    LeftRecorder recorder;
    // One control feeds several actions, which makes the order of the calls visible: it follows
    // the map's actions, not the bindings, where UI Press comes first.
    set.LeftHand().AddCallbacks(&recorder);
    left.Set("triggerPressed", true);
    Frame();
    // Select, Activate and UI Press in map order, each started then performed; the
    // pass-through Haptic Device sees the change of the trigger too.
    EXPECT_EQ(recorder.calls,
              (Names{"Select", "Select", "Activate", "Activate", "UIPress", "UIPress", "HapticDevice"}));
    recorder.calls.clear();
    // The same control on the other hand must not reach the left map.
    right.Set("triggerPressed", true);
    Frame();
    EXPECT_TRUE(recorder.calls.empty());
    set.LeftHand().RemoveCallbacks(&recorder);
    left.Set("triggerPressed", false);
    Frame();
    EXPECT_TRUE(recorder.calls.empty());
}

// Each index starts at -1 and is filled by its own getter, so fetching one scheme leaves the
// others unsearched. The found values 0, 1 and 2 are the schemes' positions in the asset.
TEST_F(RigInput, SchemeIndicesAreLookedUpOnFirstUseOnly) {
    EXPECT_EQ(Access::GenericIndex(set), -1);
    EXPECT_EQ(Access::ContinuousIndex(set), -1);
    EXPECT_EQ(Access::NoncontinuousIndex(set), -1);
    EXPECT_EQ(set.ContinuousMoveScheme().name, "Continuous Move");
    EXPECT_EQ(Access::ContinuousIndex(set), 1);
    EXPECT_EQ(Access::GenericIndex(set), -1);
    EXPECT_EQ(Access::NoncontinuousIndex(set), -1);
    EXPECT_EQ(set.GenericXRControllerScheme().deviceRequirements.size(), 4u);
    EXPECT_EQ(Access::GenericIndex(set), 0);
    EXPECT_EQ(set.NoncontinuousMoveScheme().bindingGroup, "Noncontinuous Move");
    EXPECT_EQ(Access::NoncontinuousIndex(set), 2);
    // A stored index is used as it stands: no second search.
    Access::SetContinuousIndex(set, 2);
    EXPECT_EQ(set.ContinuousMoveScheme().name, "Noncontinuous Move");
    // Only three schemes exist, so a stored 7 shows that the access is range-checked.
    Access::SetContinuousIndex(set, 7);
    EXPECT_THROW(set.ContinuousMoveScheme(), std::out_of_range);
}

// Exercises the binding mask, the binding search and the device limit through the set, and watches
// the effect on resolved controls.
TEST_F(RigInput, CollectionOperationsPassToTheAsset) {
    set.bindingMask(Engine::InputBinding::MaskByGroup("Continuous Move"));
    EXPECT_EQ(set.asset().bindingMask()->groups, "Continuous Move");
    // Drag's one binding is in the generic group, so the mask leaves it no control, while the
    // right Move is in the masked group and keeps its own.
    EXPECT_EQ(set.General().Drag().Controls().size(), 0u);
    EXPECT_EQ(set.RightHand().Move().Controls().size(), 1u);
    set.bindingMask(std::nullopt);
    Engine::InputAction* action = nullptr;
    // The search follows the order of the bindings, in which Teleport Mode Activate is the first
    // of this group, although Teleport Select comes earlier among the actions. The result is an
    // index within the action's own bindings, hence 0.
    EXPECT_EQ(set.FindBinding(Engine::InputBinding::MaskByGroup("Noncontinuous Move"), action), 0);
    EXPECT_EQ(action, &set.LeftHand().TeleportModeActivate());
    Engine::InputBinding button;
    button.path = "<XRController>{RightHand}/primaryButton";
    // The path alone would not do, since Teleport Mode Activate uses the same button. Within
    // Teleport Select the button is the second binding, so the index is 1.
    button.action = "Teleport Select";
    EXPECT_EQ(set.FindBinding(button, action), 1);
    EXPECT_EQ(action, &set.RightHand().TeleportSelect());
    // With just the left controller allowed, the right-hand Drag resolves to nothing; nullopt
    // lifts the limit again.
    set.devices(std::vector<Engine::InputDevice*>{&left});
    EXPECT_EQ(set.devices()->size(), 1u);
    EXPECT_TRUE(set.General().Drag().Controls().empty());
    set.devices(std::nullopt);
    EXPECT_FALSE(set.devices().has_value());
}

// Each set has its own maps and actions, so enabling, disabling or disposing one must not affect a
// drag in progress on the other.
TEST_F(RigInput, TwoSetsAreIndependent) {
    DefaultInputActions other;
    DragListener listener;
    listener.Join(set.General().Drag());
    other.Enable();
    other.Disable();
    right.Set("gripPressed", true);
    Frame();
    EXPECT_EQ(listener.starts, 1);
    EXPECT_FALSE(other.General().enabled());
    EXPECT_NE(&other.General().Drag(), &set.General().Drag());
    other.Enable();
    other.Dispose();
    right.Set("gripPressed", false);
    Frame();
    EXPECT_EQ(listener.ends, 1);
    EXPECT_TRUE(set.General().enabled());
    // After Dispose, reaching for an action, the asset or Enable throws logic_error, while the
    // first set carries on.
    EXPECT_THROW(other.General().Drag(), std::logic_error);
    EXPECT_THROW(other.asset(), std::logic_error);
    EXPECT_THROW(other.Enable(), std::logic_error);
}

// Uses no fixture, so there is neither a world nor an input system. Enabling must still work, and
// the actions report default values: a zero vector and no trigger.
TEST(RigInputWithoutSystem, BuildsAndEnablesWithNoDevices) {
    DefaultInputActions set;
    EXPECT_FALSE(set.General().enabled()) << "a set starts disabled";
    set.Enable();
    EXPECT_TRUE(set.General().enabled());
    EXPECT_EQ(set.General().DragPosition().ReadValue<Engine::Vector3>(), Engine::Vector3(0.0f));
    EXPECT_FALSE(set.General().Menu().Triggered());
}

}  // namespace
