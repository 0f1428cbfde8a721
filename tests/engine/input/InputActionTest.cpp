/*
 * Drives input actions from simulated devices and checks which callbacks fire, in what order, and
 * what phase and value remain. Tests normally load an asset from JSON, attach a Recorder, enable
 * the asset, set controls on a device, and run an update that turns the changes into callbacks.
 * Button, value and pass-through actions follow different rules for starting, performing and
 * cancelling. The later tests cover composites, devices that come and go, independent assets and
 * reads from inside handlers.
 */
#include "tests/engine/input/InputTestSupport.h"

#include "engine/input/InputActionMap.h"

namespace Engine::InputTesting {
namespace {

using Names = std::vector<std::string>;

// One button action bound to the grips of both hands, already recorded and enabled when each test
// body starts.
class ButtonAction : public InputTest {
protected:
    std::unique_ptr<InputActionAsset> asset =
        Load(MapJson(ActionJson("Press", "Button"), BindingJson("Press", "<XRController>{RightHand}/grip") + "," +
                                                        BindingJson("Press", "<XRController>{LeftHand}/grip")));
    // Refers to an action owned by asset, so asset must stay declared above it: members are
    // initialised in declaration order.
    InputAction& press = *asset->FindAction("Press", true);
    Recorder recorder;

    // Attaching comes before enabling so that callbacks raised during Enable would be recorded as
    // well.
    void SetUp() override {
        recorder.Attach(press);
        asset->Enable();
    }
};

// Follows one full press. started and performed arrive in the same update, the phase stays
// Performed while the grip is held, and release cancels and brings the action back to Waiting.
TEST_F(ButtonAction, PressStartsAndPerformsReleaseCancels) {
    EXPECT_EQ(press.Phase(), InputActionPhase::Waiting);
    right.Set("grip", 1.0f);
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed"}));
    EXPECT_EQ(press.Phase(), InputActionPhase::Performed);
    EXPECT_TRUE(press.WasPerformedThisFrame());
    // Compares addresses: the active control is the device's own control object.
    EXPECT_EQ(press.ActiveControl(), &right.Control("grip"));

    input.Update();  // held: nothing new, no longer "this frame"
    EXPECT_EQ(recorder.events.size(), 2u);
    EXPECT_FALSE(press.WasPerformedThisFrame());
    EXPECT_EQ(press.Phase(), InputActionPhase::Performed);

    right.Set("grip", 0.0f);
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed", "canceled"}));
    EXPECT_EQ(press.Phase(), InputActionPhase::Waiting);
    EXPECT_EQ(press.ReadValue<float>(), 0.0f);
}

// Press and release use different limits. The press happens at 0.5, 0.4 still counts as held, and
// 0.3 releases, so small wavering around the press point does not fire repeated presses.
TEST_F(ButtonAction, PressAndReleaseThresholds) {
    right.Set("grip", 0.49f);
    input.Update();
    EXPECT_TRUE(recorder.events.empty()) << "below the press point";
    // The raw value is readable even while the press point has not been reached.
    EXPECT_FLOAT_EQ(press.ReadValue<float>(), 0.49f);
    right.Set("grip", 0.5f);
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed"}));
    right.Set("grip", 0.4f);
    input.Update();
    EXPECT_EQ(recorder.events.size(), 2u) << "above the release point the button stays pressed";
    right.Set("grip", 0.3f);
    input.Update();
    EXPECT_EQ(recorder.Names().back(), "canceled");
}

// The action belongs to both grips together. Letting go of the first while the second is held
// raises no callback and only moves the active control to the other hand; cancel comes when the
// last one is released.
TEST_F(ButtonAction, SecondControlHeldKeepsTheActionGoing) {
    right.Set("grip", 1.0f);
    input.Update();
    left.Set("grip", 1.0f);
    input.Update();
    right.Set("grip", 0.0f);
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed"}));
    EXPECT_EQ(press.ActiveControl(), &left.Control("grip"));
    left.Set("grip", 0.0f);
    input.Update();
    EXPECT_EQ(recorder.Names().back(), "canceled");
}

// A grip already down when the asset is enabled must not count as a press. It has to be released
// and pressed again, unlike value actions, which pick up the current state at once.
TEST_F(ButtonAction, ButtonHeldWhenEnabledWaitsForANewPress) {
    asset->Disable();
    right.Set("grip", 1.0f);
    asset->Enable();
    input.Update();
    EXPECT_TRUE(recorder.events.empty());
    right.Set("grip", 0.0f);
    input.Update();
    right.Set("grip", 1.0f);
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed"}));
}

TEST_F(ButtonAction, DisablingCancelsAnActionInProgress) {
    right.Set("grip", 1.0f);
    input.Update();
    asset->Disable();
    // Checked before another update runs: the cancel callback is delivered inside Disable itself.
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed", "canceled"}));
    EXPECT_EQ(press.Phase(), InputActionPhase::Disabled);
    EXPECT_FALSE(press.IsEnabled());
    // A disabled action ignores the grip that is still held, so the count stays at three.
    input.Update();
    EXPECT_EQ(recorder.events.size(), 3u);
}

// Uses Frame instead of calling the update directly. The count of 1 shows that the first frame ran
// the update exactly once, and the next frame clears the per-frame flag.
TEST_F(ButtonAction, FrameLoopRunsTheUpdateBeforeTheComponents) {
    right.Set("grip", 1.0f);
    Frame();
    EXPECT_TRUE(press.WasPerformedThisFrame());
    EXPECT_EQ(input.UpdateCount(), 1);
    Frame();
    EXPECT_FALSE(press.WasPerformedThisFrame());
}

TEST_F(ButtonAction, RemovingOneSubscriptionLeavesTheOthers) {
    Recorder other;
    other.Attach(press);
    // Removal is matched by object and method together, so this recorder keeps its performed
    // handler and the other recorder keeps all of its own.
    press.started.Remove(&recorder, &Recorder::OnStarted);
    right.Set("grip", 1.0f);
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"performed"}));
    EXPECT_EQ(other.Names(), (Names{"started", "performed"}));
}

// Disabling from within started happens in the middle of the update's own work. The action's state
// has to be looked at again after the callback, or performed would still fire on a disabled
// action.
TEST_F(ButtonAction, HandlerThatDisablesTheMapStopsTheUpdate) {
    struct Stopper {
        InputActionAsset* asset = nullptr;
        void OnStarted(const InputAction::CallbackContext&) { asset->Disable(); }
    } stopper{asset.get()};
    press.started.Add(&stopper, &Stopper::OnStarted);
    right.Set("grip", 1.0f);
    input.Update();
    // started reached the recorder first, then the map was disabled: cancelled, no performed.
    EXPECT_EQ(recorder.Names(), (Names{"started", "canceled"}));
    EXPECT_EQ(press.Phase(), InputActionPhase::Disabled);
}

// Two value actions of different types, a number and a position. Nothing is attached or enabled
// here, because the tests differ in what they set before enabling.
class ValueAction : public InputTest {
protected:
    std::unique_ptr<InputActionAsset> asset =
        Load(MapJson(ActionJson("Amount", "Value", true) + "," + ActionJson("Where", "Value", true),
                     BindingJson("Amount", "<XRController>{RightHand}/trigger") + "," +
                         BindingJson("Where", "<XRController>{RightHand}/devicePosition")));
    InputAction& amount = *asset->FindAction("Amount", true);
    InputAction& where = *asset->FindAction("Where", true);
    Recorder recorder;
};

TEST_F(ValueAction, StartsOnLeavingTheDefaultPerformsOnChangesCancelsOnReturn) {
    recorder.Attach(amount);
    asset->Enable();
    right.Set("trigger", 0.25f);
    input.Update();
    right.Set("trigger", 0.75f);
    input.Update();
    // No control changed since the last update, so this one must add no event.
    input.Update();
    right.Set("trigger", 0.0f);
    input.Update();
    // Leaving zero raises started and performed with the same value, a later change raises
    // performed alone, and the return to zero raises canceled. The values are printed with six
    // decimals.
    EXPECT_EQ(recorder.events,
              (Names{"started:0.250000", "performed:0.250000", "performed:0.750000", "canceled:0.000000"}));
    EXPECT_EQ(amount.Phase(), InputActionPhase::Waiting);
}

// Unlike a button, a value action rests in Started while it is away from its default. Whether it
// changed in this frame must be read from WasPerformedThisFrame, not from the phase.
TEST_F(ValueAction, PhaseStaysStartedBetweenChanges) {
    asset->Enable();
    right.Set("trigger", 0.5f);
    input.Update();
    EXPECT_EQ(amount.Phase(), InputActionPhase::Started);
    EXPECT_TRUE(amount.WasPerformedThisFrame());
    input.Update();
    EXPECT_EQ(amount.Phase(), InputActionPhase::Started);
    EXPECT_FALSE(amount.WasPerformedThisFrame());
    EXPECT_FLOAT_EQ(amount.ReadValue<float>(), 0.5f);
}

TEST_F(ValueAction, InitialStateCheckTakesTheCurrentStateInsideEnable) {
    right.Set("devicePosition", Vector3(1.0f, 2.0f, 3.0f));
    recorder.Attach(where);
    asset->Enable();
    // No update has run yet: both callbacks come from Enable, which found the position already
    // away from zero.
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed"}));
    EXPECT_EQ(where.ReadValue<Vector3>(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(where.Phase(), InputActionPhase::Started);
}

TEST_F(ValueAction, ReadingAsAnotherTypeFailsAndDisabledReadsTheDefault) {
    asset->Enable();
    right.Set("devicePosition", Vector3(1.0f, 0.0f, 0.0f));
    input.Update();
    // While the action holds a position, reading it as another type throws instead of converting.
    EXPECT_THROW(where.ReadValue<float>(), InputValueTypeError);
    EXPECT_THROW(where.ReadValue<Vector2>(), InputValueTypeError);
    asset->Disable();
    EXPECT_EQ(where.ReadValue<Vector3>(), Vector3(0.0f));
    // The same read as float that threw before now returns zero, because a disabled action has no
    // value whose type could clash.
    EXPECT_EQ(where.ReadValue<float>(), 0.0f);
}

TEST_F(InputTest, RotationReadsAsAQuaternionAndIdentityByDefault) {
    auto asset = Load(MapJson(ActionJson("Turn", "Value", true) + "," + ActionJson("Unbound", "Value", true),
                              BindingJson("Turn", "<XRHMD>/centerEyeRotation")));
    asset->Enable();
    InputAction& turn = *asset->FindAction("Turn");
    // The identity rotation has w = 1, so it differs from an all-zero value and starts the action
    // during Enable, before any input is set.
    EXPECT_EQ(turn.Phase(), InputActionPhase::Started) << "identity is not the zero default";
    Quaternion q = glm::angleAxis(0.5f, Vector3(0.0f, 1.0f, 0.0f));
    headset.Set("centerEyeRotation", q);
    input.Update();
    Quaternion read = turn.ReadValue<Quaternion>();
    EXPECT_FLOAT_EQ(read.w, q.w);
    EXPECT_FLOAT_EQ(read.y, q.y);
    // An action without bindings must still yield a usable rotation, so the default is the
    // identity, with w as the first constructor argument, and not four zeros.
    Quaternion none = asset->FindAction("Unbound")->ReadValue<Quaternion>();
    EXPECT_EQ(none, Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

// Pass-through actions have no started step and do not pick one driving control. Two controls
// changing in one update therefore give two performed callbacks.
TEST_F(InputTest, PassThroughPerformsOnEveryChangeOfAnyControl) {
    auto asset = Load(MapJson(ActionJson("Any", "PassThrough"), BindingJson("Any", "<XRController>{LeftHand}/*")));
    InputAction& any = *asset->FindAction("Any");
    Recorder recorder;
    recorder.Attach(any);
    asset->Enable();
    // The wildcard binds every control of the left hand, so the exact number depends on the device
    // layout and only a lower bound is checked.
    EXPECT_GT(any.Controls().size(), 20u);
    left.Set("trigger", 0.5f);
    left.Set("gripPressed", true);
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"performed", "performed"}));
    input.Update();
    EXPECT_EQ(recorder.events.size(), 2u);
    right.Set("trigger", 1.0f);
    input.Update();
    EXPECT_EQ(recorder.events.size(), 2u) << "the right hand is not bound";
    EXPECT_EQ(any.Phase(), InputActionPhase::Performed);
    // The phase stays Performed after a change, so disabling still has something to cancel.
    asset->Disable();
    EXPECT_EQ(recorder.Names().back(), "canceled");
}

// Combines a stick, which counts only when pushed to the north sector, with an ordinary button on
// one action. Whichever control starts the action drives it until it ends.
TEST_F(InputTest, SectorBindingDrivesAButtonAction) {
    auto asset =
        Load(MapJson(ActionJson("Forward", "Button"),
                     BindingJson("Forward", "<XRController>{LeftHand}/primary2DAxis", "", "Sector(directions=1)") +
                         "," + BindingJson("Forward", "<XRController>{LeftHand}/primaryButton")));
    InputAction& forward = *asset->FindAction("Forward");
    Recorder recorder;
    recorder.Attach(forward);
    asset->Enable();
    left.Set("primary2DAxis", Vector2(1.0f, 0.0f));  // east: not held
    input.Update();
    EXPECT_TRUE(recorder.events.empty());
    // The stick returns to the centre first, so the push to the north begins from rest.
    left.Set("primary2DAxis", Vector2(0.0f, 0.0f));
    input.Update();
    left.Set("primary2DAxis", Vector2(0.1f, 0.9f));  // north
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed"}));
    EXPECT_EQ(forward.Phase(), InputActionPhase::Performed);
    left.Set("primaryButton", true);  // the stick drives the action: the button is ignored
    input.Update();
    // Centring the stick cancels although the button is still down, in contrast to the two grips
    // above, where the second control takes over.
    left.Set("primary2DAxis", Vector2(0.0f, 0.0f));
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed", "canceled"}));
    // The held button has to be released before its next press can start the action.
    left.Set("primaryButton", false);
    input.Update();
    left.Set("primaryButton", true);
    input.Update();
    EXPECT_EQ(recorder.Names(), (Names{"started", "performed", "canceled", "started", "performed"}));
}

// Processors run on each part before the composite combines them. Both left and right read
// joystick x, here -0.6. Left clamps to the range -1 to 0 and inverts, giving 0.6; right clamps to
// 0 to 1, giving 0. The result is x = 0 - 0.6 = -0.6, while y is the trigger's 0.25 because down
// has an empty path.
TEST_F(InputTest, CompositeCombinesItsPartsAfterTheirProcessors) {
    auto asset = Load(R"json({"maps": [{"name": "M", "actions": [{"name": "Stick", "type": "Value"}], "bindings": [
        {"action": "Stick", "name": "2D Vector", "path": "2DVector(mode=2)", "isComposite": true},
        {"action": "Stick", "name": "up", "path": "<XRController>{RightHand}/trigger", "isPartOfComposite": true},
        {"action": "Stick", "name": "down", "path": "", "isPartOfComposite": true},
        {"action": "Stick", "name": "left", "path": "<XRController>{RightHand}/joystick/x", "processors": "Clamp(min=-1),Invert", "isPartOfComposite": true},
        {"action": "Stick", "name": "right", "path": "<XRController>{RightHand}/joystick/x", "processors": "Clamp(max=1)", "isPartOfComposite": true}
    ]}]})json");
    asset->Enable();
    InputAction& stick = *asset->FindAction("Stick");
    right.Set("joystick", Vector2(-0.6f, 0.9f));
    right.Set("trigger", 0.25f);
    input.Update();
    EXPECT_FLOAT_EQ(stick.ReadValue<Vector2>().x, -0.6f);
    EXPECT_FLOAT_EQ(stick.ReadValue<Vector2>().y, 0.25f);
    EXPECT_EQ(stick.Phase(), InputActionPhase::Started);
    // Counted once per bound part: the trigger, and joystick x twice. The part with the empty path
    // adds none.
    EXPECT_EQ(stick.Controls().size(), 3u);
}

TEST_F(InputTest, RemovedDeviceStopsFeedingTheAction) {
    // The path names no hand, so it matches controllers of either hand and also ones added later.
    auto asset = Load(MapJson(ActionJson("Press", "Button"), BindingJson("Press", "<XRController>/gripPressed")));
    InputAction& press = *asset->FindAction("Press");
    Recorder recorder;
    recorder.Attach(press);
    asset->Enable();
    // Added while the asset is enabled, so the bindings have to pick up the new device's controls
    // without being enabled again.
    InputDevice& vive = input.AddDevice("ViveController", {"RightHand"});
    vive.Set("gripPressed", true);
    input.Update();
    EXPECT_TRUE(recorder.events.empty()) << "a device that arrives pressed is no press";
    vive.Set("gripPressed", false);
    input.Update();
    vive.Set("gripPressed", true);
    input.Update();
    ASSERT_EQ(recorder.Names(), (Names{"started", "performed"})) << "a ViveController is an XRController";
    input.RemoveDevice(vive);
    // The removed device's control is let go at once, before another update, so no reference to it
    // is left behind. The cancel is checked after the following update.
    EXPECT_EQ(press.ActiveControl(), nullptr);
    input.Update();
    EXPECT_EQ(recorder.Names().back(), "canceled");
    // The controls of the two remaining hand controllers.
    EXPECT_EQ(press.Controls().size(), 2u);
}

// Both assets are built from the same text and listen to the same controls, yet each keeps its own
// enabled state and callbacks.
TEST_F(InputTest, TwoAssetsAreIndependent) {
    const std::string json = MapJson(ActionJson("Press", "Button"), BindingJson("Press", "<XRController>/gripPressed"));
    auto a = Load(json);
    auto b = Load(json);
    Recorder ra;
    Recorder rb;
    ra.Attach(*a->FindAction("Press"));
    rb.Attach(*b->FindAction("Press"));
    a->Enable();
    b->Enable();
    b->Disable();
    right.Set("gripPressed", true);
    input.Update();
    EXPECT_EQ(ra.Names(), (Names{"started", "performed"}));
    EXPECT_TRUE(rb.events.empty());
    // Destroyed while the press in the first asset is still going on; the release afterwards must
    // reach that asset as usual.
    b.reset();
    right.Set("gripPressed", false);
    input.Update();
    EXPECT_EQ(ra.Names().back(), "canceled");
}

// A release handler reads the hand's velocity from another action of the same map: it
// sees the velocity of the update in which the grip was released, whatever the order of
// the actions in the map.
TEST_F(InputTest, HandlersSeeThisUpdatesValuesOfTheOtherActions) {
    // Drag is listed before Velocity on purpose: its handlers run correctly only if the values of
    // all actions are refreshed before callbacks are sent.
    auto asset = Load(MapJson(ActionJson("Drag", "Button") + "," + ActionJson("Velocity", "Value", true),
                              BindingJson("Drag", "<XRController>{RightHand}/gripPressed") + "," +
                                  BindingJson("Velocity", "<XRController>{RightHand}/deviceVelocity")));
    asset->Enable();
    InputAction& drag = *asset->FindAction("Drag");
    InputAction& velocity = *asset->FindAction("Velocity");
    // Stores the velocity seen at the moment of each callback, since reading it after the frame
    // would not reveal a stale value.
    struct Reader {
        InputAction* velocity = nullptr;
        std::vector<Vector3> seen;
        void OnCanceled(const InputAction::CallbackContext&) { seen.push_back(velocity->ReadValue<Vector3>()); }
        void OnStarted(const InputAction::CallbackContext&) { seen.push_back(velocity->ReadValue<Vector3>()); }
    } reader;
    reader.velocity = &velocity;
    drag.started.Add(&reader, &Reader::OnStarted);
    drag.canceled.Add(&reader, &Reader::OnCanceled);

    right.Set("gripPressed", true);
    right.Set("deviceVelocity", Vector3(0.0f, 0.0f, 2.0f));
    Frame();
    // Release and new velocity arrive in the same frame. The cancel handler must see (1, 0, 0),
    // not the (0, 0, 2) of the frame before.
    right.Set("gripPressed", false);
    right.Set("deviceVelocity", Vector3(1.0f, 0.0f, 0.0f));
    Frame();
    ASSERT_EQ(reader.seen.size(), 2u);
    EXPECT_EQ(reader.seen[0], Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(reader.seen[1], Vector3(1.0f, 0.0f, 0.0f));
}

// Runs without the fixture and therefore without an input system. Enabling still succeeds, but no
// controls are resolved and the action simply waits.
TEST(InputWithoutSystem, EnabledAssetStaysStill) {
    auto asset = InputActionAsset::FromJson(
        MapJson(ActionJson("Press", "Button"), BindingJson("Press", "<XRController>/gripPressed")));
    asset->Enable();
    InputAction& press = *asset->FindAction("Press");
    EXPECT_TRUE(press.IsEnabled());
    EXPECT_EQ(press.Phase(), InputActionPhase::Waiting);
    EXPECT_FALSE(press.WasPerformedThisFrame());
    EXPECT_TRUE(press.Controls().empty());
}

}  // namespace
}  // namespace Engine::InputTesting
