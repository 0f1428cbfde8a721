/*
 * Runs the input system inside a world and checks what a game would read from it. The tests share
 * one pattern: change the raw input (a key, a touch, a device control or a whole desktop state),
 * step the world a frame, then read the result through the static Input functions or the device
 * controls. The raw change has to come before the frame, because the readable state is refreshed
 * by the update that runs in it. The Simulator tests go one step further back and submit a mouse
 * and keyboard state, which the system turns into hand poses and buttons, or into touches in phone
 * mode.
 */
#include "tests/engine/input/InputTestSupport.h"

#include "engine/input/Input.h"
#include "tests/support/CaseName.h"

#include <cmath>
#include <limits>

namespace Engine::InputTesting {
namespace {

// The fixture adds no devices itself; the three found here come with the input system. Usages
// match whatever their case, as "lefthand" and "RightHand" show.
TEST_F(InputTest, StartsWithAHeadsetAndTwoControllers) {
    EXPECT_EQ(InputSystem::Current(), &input);
    ASSERT_EQ(input.Devices().size(), 3u);
    EXPECT_TRUE(headset.IsOfLayout("XRHMD"));
    EXPECT_TRUE(left.HasUsage("lefthand"));
    EXPECT_TRUE(right.HasUsage("RightHand"));
    EXPECT_EQ(right.Control("deviceRotation").ReadValue().AsQuaternion(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_THROW(input.AddDevice("Gamepad"), InputNotFoundError);
    // A control keeps its value type: a vector written to a button is refused with an exception
    // and not converted.
    EXPECT_THROW(right.Set("gripPressed", Vector3(1.0f)), InputValueTypeError);
    EXPECT_THROW(right.Control("nothing"), InputNotFoundError);
    // The left reference of the fixture is not read after the removal; LeftHand() reports the
    // missing device as null.
    input.RemoveDevice(left);
    EXPECT_EQ(input.LeftHand(), nullptr);
}

// Without a system the static functions answer with defaults and do not fail, except GetTouch,
// which throws because there is no touch at any index.
TEST(InputSystemLifetime, OneAtATimeAndTheFacadeWithoutOne) {
    EXPECT_EQ(InputSystem::Current(), nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(Input::Orientation(), DeviceOrientation::Unknown);
    EXPECT_TRUE(Input::XRDisplayEnabled()) << "a headset unless told otherwise";
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    World world;
    {
        InputSystem first(world);
        // The failed construction must leave the first system in place as the current one, which
        // the next line checks.
        EXPECT_THROW(InputSystem second(world), std::logic_error) << "one per world";
        EXPECT_EQ(InputSystem::Current(), &first);
    }
    EXPECT_EQ(InputSystem::Current(), nullptr);
}

// The asset is declared outside the inner scope, so it outlives the first system while still
// enabled and with its button held. Its action must then drop the pointer to a control that no
// longer exists and return to Waiting.
TEST(InputSystemLifetime, MapsLetGoOfAVanishedSystem) {
    World world;
    auto asset = InputActionAsset::FromJson(
        MapJson(ActionJson("Press", "Button"), BindingJson("Press", "<XRController>{RightHand}/gripPressed")));
    InputAction& press = *asset->FindAction("Press");
    {
        InputSystem first(world);
        asset->Enable();
        first.RightHand()->Set("gripPressed", true);
        first.Update();
        EXPECT_EQ(press.Phase(), InputActionPhase::Performed);
    }
    EXPECT_EQ(press.ActiveControl(), nullptr);
    EXPECT_EQ(press.Phase(), InputActionPhase::Waiting);
    InputSystem second(world);
    // The asset was never disabled when its system went away. Switching it off and on again lets
    // it bind to the controls of the second system.
    asset->Disable();
    asset->Enable();
    second.RightHand()->Set("gripPressed", true);
    second.Update();
    EXPECT_EQ(press.Phase(), InputActionPhase::Performed);
    // The address is compared, so the action must hold the control of the second system and not
    // merely one with the same path.
    EXPECT_EQ(press.ActiveControl(), &second.RightHand()->Control("gripPressed"));
}

// GetKeyDown and GetKeyUp each report the one frame of the change, while GetKey reports the held
// state in between.
TEST_F(InputTest, KeysGoDownAndUpForOneFrame) {
    input.Keys().SetKey(Key::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    input.Keys().SetKey(Key::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    // A tap between two frames still counts.
    input.Keys().SetKey(Key::Escape, true);
    input.Keys().SetKey(Key::Escape, false);
    Frame();
    // For a tap within one frame down and up are both true while the key does not read as held, so
    // code that looks only at GetKey misses the tap.
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

// Touches are listed in the order in which they began: finger 7 stays at index 0 when finger 8
// joins it at index 1. The finger id, not the index, names the finger.
TEST_F(InputTest, TouchPhasesAndMovement) {
    Touchscreen& touches = input.Touches();
    touches.Begin(7, {100.0f, 100.0f});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    touches.Begin(8, {300.0f, 100.0f});
    touches.Move(7, {110.0f, 95.0f});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 100) to (110, 95) is a movement of (10, -5) since the last frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10.0f, -5.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0.0f));
    touches.End(7);
    touches.Cancel(8);
    // Ended and cancelled touches stay listed for one frame so that their last phase can be read;
    // the frame after removes them.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Begin and End arrive before the same frame, but a touch shows one phase per frame. The end is
// held back to the next frame so that neither phase is lost.
TEST_F(InputTest, QuickTouchShowsBeganThenEnded) {
    input.Touches().Begin(0, {5.0f, 5.0f});
    input.Touches().End(0);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, SecondQuickTapCountsTwoForItsWholeLife) {
    Touchscreen& touches = input.Touches();
    touches.Begin(0, {50.0f, 50.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    touches.End(0);
    Frame();
    Frame();
    // Two frames (0.04 s) after the first tap ended and about 5.4 pixels from it (5 across, 2 up),
    // near enough in time and place to count as a second tap.
    touches.Begin(0, {55.0f, 52.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Frame();
    touches.End(0);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The count is set when the touch begins and still holds in the frame in which it ends.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    // Too late for a third tap: 0.5 s later it starts again at 1.
    world.StepFrames(30, 0.02f);
    touches.Begin(0, {55.0f, 52.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, HeldTouchIsNoTap) {
    Touchscreen& touches = input.Touches();
    touches.Begin(0, {50.0f, 50.0f});
    world.StepFrames(40, 0.02f);  // 0.8 s
    touches.End(0);
    Frame();
    // Same place and only one frame after the release, so the count of 1 is due to the long hold
    // alone.
    touches.Begin(0, {50.0f, 50.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, XRFlagsAndOrientation) {
    EXPECT_TRUE(Input::XRDisplayEnabled());
    input.SetHeadsetMode(false);
    EXPECT_FALSE(Input::XRDisplayEnabled());
    EXPECT_FALSE(Input::XRDeviceActive());
    input.SetOrientation(DeviceOrientation::PortraitUpsideDown);
    EXPECT_EQ(Input::Orientation(), DeviceOrientation::PortraitUpsideDown);
    EXPECT_STREQ(DeviceOrientationName(DeviceOrientation::LandscapeRight), "LandscapeRight");
    EXPECT_STREQ(DeviceOrientationName(DeviceOrientation::FaceDown), "FaceDown");
}

// Fixture for mouse and keyboard input in a window of 800 by 400, an aspect of 2, with the cursor
// at the centre. The expected numbers in the tests below depend on this size.
class Simulator : public InputTest {
protected:
    DesktopInputState state;
    void SetUp() override {
        state.windowWidth = 800;
        state.windowHeight = 400;
        state.mousePosition = {400.0f, 200.0f};  // the centre
    }
    // The state is kept between calls, so a test changes only what differs from its last frame and
    // buttons stay held until it releases them.
    void Submit() {
        input.SubmitDesktopInput(state);
        Frame();
    }
    Vector3 RightPosition() const { return right.Control("devicePosition").ReadValue().AsVector3(); }
};

// The plane spans the view at the reach: 60 degrees high, as wide as the window's aspect.
constexpr float kHalfHeightPerMetre = 0.57735027f;  // tan 30 degrees

TEST_F(Simulator, MouseMovesTheRightHandOnAPlaneInFrontOfTheHead) {
    Submit();
    EXPECT_EQ(RightPosition(), Vector3(0.0f, 0.0f, 0.5f));
    EXPECT_EQ(right.Control("deviceVelocity").ReadValue().AsVector3(), Vector3(0.0f)) << "no jump on the first frame";
    // From the centre this is 200 of 400 pixels to the right and 100 of 200 up, since window y
    // grows downwards. At a reach of 0.5 half the plane's height is about 0.289, so the hand lands
    // at x = 0.5 * 2 * 0.289 = 0.289 and y = 0.5 * 0.289 = 0.144.
    state.mousePosition = {600.0f, 100.0f};  // half way right, half way up
    Submit();
    Vector3 p = RightPosition();
    const float halfHeight = 0.5f * kHalfHeightPerMetre;
    EXPECT_FLOAT_EQ(p.x, 0.5f * 2.0f * halfHeight);  // the window is twice as wide as high
    EXPECT_FLOAT_EQ(p.y, 0.5f * halfHeight);
    EXPECT_FLOAT_EQ(p.z, 0.5f);
    Vector3 v = right.Control("deviceVelocity").ReadValue().AsVector3();
    // The velocity is the way covered since the last frame over its length: 0.289 / 0.02 is about
    // 14.4 per second.
    EXPECT_NEAR(v.x, halfHeight / 0.02f, 1e-3f);  // in 0.02 s
    EXPECT_NEAR(v.y, 0.5f * halfHeight / 0.02f, 1e-3f);
    state.scroll = {0.0f, 2.0f};
    Submit();
    const Vector3 reached = RightPosition();
    // 0.5 * 1.21 = 0.605: notches multiply the reach, they do not add to it.
    EXPECT_FLOAT_EQ(reached.z, 0.5f * 1.1f * 1.1f);  // two notches away: 10 % each
    // Farther along the same line of sight: the hand stays under the cursor.
    EXPECT_FLOAT_EQ(reached.x / reached.z, p.x / p.z);
    EXPECT_FLOAT_EQ(reached.y / reached.z, p.y / p.z);
    // The orientation follows the shape of the window: 800 by 400 is wider than high.
    EXPECT_EQ(input.Orientation(), DeviceOrientation::LandscapeLeft);
}

struct ReachCase {
    const char* name;
    float reach;
    float notches;
    float expectedReach;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one that Simulator already has.
class SimulatorReach : public Simulator, public ::testing::WithParamInterface<ReachCase> {};

// At every reach the window's edge is the view's edge, so a drag across the window carries
// the hand, and the world held at that distance, across the view.
TEST_P(SimulatorReach, ThePlaneSpansTheViewAtItsDistance) {
    const ReachCase& c = GetParam();
    // The reach is set first and the wheel notches of the submitted state act on top of it.
    input.Simulator().SetReach(c.reach);
    state.scroll = {0.0f, c.notches};
    state.mousePosition = {800.0f, 0.0f};  // the upper right corner
    Submit();
    const Vector3 p = RightPosition();
    // The tolerance grows with the reach, as a float's precision does: at 1000 it is 0.1.
    EXPECT_NEAR(p.z, c.expectedReach, 1e-4f * c.expectedReach);
    // Dividing by the distance removes the reach, so every row expects the same two slopes: about
    // 1.155 across and 0.577 up.
    EXPECT_NEAR(p.x / p.z, 2.0f * kHalfHeightPerMetre, 1e-5f);
    EXPECT_NEAR(p.y / p.z, kHalfHeightPerMetre, 1e-5f);
}

// The reach is held between 0.1 and 1000: five notches from 950 would give about 1530 and are cut
// to 1000, and 0.01 is raised to 0.1. A notch inwards divides by 1.1, so 10 becomes about 9.09.
INSTANTIATE_TEST_SUITE_P(Table, SimulatorReach,
                         ::testing::Values(ReachCase{"Near", 0.5f, 0.0f, 0.5f},
                                           ReachCase{"Far", 22.0f, 0.0f, 22.0f},
                                           ReachCase{"WheelOut", 10.0f, 3.0f, 10.0f * 1.1f * 1.1f * 1.1f},
                                           ReachCase{"WheelIn", 10.0f, -1.0f, 10.0f / 1.1f},
                                           ReachCase{"ClampedFar", 950.0f, 5.0f, 1000.0f},
                                           ReachCase{"ClampedNear", 0.01f, 0.0f, 0.1f}),
                         Testing::CaseName());

TEST_F(Simulator, TheAimRunsFromTheHeadThroughTheCursorAndTheRestingHandPointsDown) {
    input.Simulator().viewFieldOfView = 90.0f;
    state.mousePosition = {800.0f, 200.0f};  // the right edge, half way up
    Submit();
    EXPECT_EQ(right.Control("pointerPosition").ReadValue().AsVector3(), Vector3(0.0f));
    const Quaternion aim = right.Control("pointerRotation").ReadValue().AsQuaternion();
    // Positive z is forward, so turning that axis by the aim gives the direction of the pointer.
    const Vector3 forward = aim * Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 toHand = glm::normalize(RightPosition());
    // The dot product of two unit vectors is 1 only when they point the same way, so the ray
    // passes through the hand.
    EXPECT_NEAR(glm::dot(forward, toHand), 1.0f, 1e-5f);
    EXPECT_NEAR(RightPosition().x / RightPosition().z, 2.0f, 1e-5f);  // tan 45 degrees x aspect 2

    // The left hand is not the active one here, so it keeps its resting aim, straight down.
    const Quaternion rest = left.Control("pointerRotation").ReadValue().AsQuaternion();
    EXPECT_NEAR((rest * Vector3(0.0f, 0.0f, 1.0f)).y, -1.0f, 1e-5f);
}

// NaN compares false with both limits, so a plain clamp would let it through and spoil the hand's
// position. The earlier reach must survive the call.
TEST_F(Simulator, AReachThatIsNotANumberIsRefused) {
    input.Simulator().SetReach(3.0f);
    input.Simulator().SetReach(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(input.Simulator().handPlaneDistance, 3.0f);
}

TEST_F(Simulator, ButtonsAndKeysDriveTheActiveHand) {
    state.SetButton(MouseButton::Right, true);
    state.SetKey(Key::M, true);
    state.SetKey(Key::UpArrow, true);
    state.SetKey(Key::RightArrow, true);
    Submit();
    EXPECT_TRUE(right.Control("gripPressed").IsPressed());
    EXPECT_TRUE(right.Control("joystickClicked").IsPressed());
    Vector2 stick = right.Control("primary2DAxis").ReadValue().AsVector2();
    // Up and right together would give (1, 1), of length 1.41. The stick is scaled to length 1,
    // which leaves 0.707 on each axis.
    EXPECT_NEAR(stick.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(stick.y, 0.70710678f, 1e-6f);
    EXPECT_FALSE(left.Control("gripPressed").IsPressed());
    EXPECT_TRUE(input.Keys().GetKeyDown(Key::M));

    // Left shift hands control to the left hand. The right mouse button is still held from before,
    // so the grip moves over with it, and the middle button now gives the stick click in place of
    // M.
    state.SetKey(Key::LeftShift, true);
    state.SetButton(MouseButton::Middle, true);
    state.SetKey(Key::M, false);
    Vector3 parked = RightPosition();
    state.mousePosition = {0.0f, 0.0f};
    Submit();
    EXPECT_TRUE(left.Control("gripPressed").IsPressed());
    EXPECT_TRUE(left.Control("joystickClicked").IsPressed());
    EXPECT_FALSE(right.Control("gripPressed").IsPressed());
    // The hand that loses control lets go of its grip but stays where it was, although the cursor
    // has moved.
    EXPECT_EQ(RightPosition(), parked);
    Vector3 l = left.Control("devicePosition").ReadValue().AsVector3();
    // The cursor is in the upper left corner, so x is the full half width to the left (-0.577) and
    // y the full half height up (0.289).
    EXPECT_FLOAT_EQ(l.x, -0.5f * 2.0f * kHalfHeightPerMetre);
    EXPECT_FLOAT_EQ(l.y, 0.5f * kHalfHeightPerMetre);
}

TEST_F(Simulator, PhoneModeTurnsTheMouseIntoTouches) {
    input.SetHeadsetMode(false);
    state.SetButton(MouseButton::Left, true);
    Submit();
    ASSERT_EQ(input.Touches().TouchCount(), 1);
    EXPECT_EQ(input.Touches().GetTouch(0).position, Vector2(400.0f, 200.0f)) << "origin at the bottom-left";
    state.mousePosition = {410.0f, 150.0f};
    Submit();
    EXPECT_EQ(input.Touches().GetTouch(0).phase, TouchPhase::Moved);
    // The cursor went from y 200 to 150, which is up in the window, so the touch moves by +50.
    EXPECT_EQ(input.Touches().GetTouch(0).deltaPosition, Vector2(10.0f, 50.0f));
    state.SetButton(MouseButton::Left, false);
    Submit();
    EXPECT_EQ(input.Touches().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(right.Control("gripPressed").IsPressed());

    // Ctrl + left: a pinch about the press point.
    state.SetKey(Key::LeftCtrl, true);
    state.SetButton(MouseButton::Left, true);
    state.mousePosition = {400.0f, 200.0f};
    Submit();
    ASSERT_EQ(input.Touches().TouchCount(), 2);
    auto distance = [&] {
        return glm::distance(input.Touches().GetTouch(0).position, input.Touches().GetTouch(1).position);
    };
    EXPECT_FLOAT_EQ(distance(), 100.0f);
    state.mousePosition = {450.0f, 200.0f};
    Submit();
    // Both fingers move away from the press point by the cursor's 50 pixels, so their distance
    // grows from 100 to 100 + 2 * 50 = 200.
    EXPECT_FLOAT_EQ(distance(), 200.0f);
    state.SetButton(MouseButton::Left, false);
    state.SetKey(Key::LeftCtrl, false);
    // Submitted twice: the first frame shows the two fingers as ended and the second clears them,
    // so that the next gesture starts with no touches.
    Submit();
    Submit();

    // Right button: two fingers moving together.
    state.SetButton(MouseButton::Right, true);
    Submit();
    // The cursor was left at x = 450 by the pinch, hence the movement of 20 for both fingers.
    state.mousePosition = {470.0f, 200.0f};
    Submit();
    ASSERT_EQ(input.Touches().TouchCount(), 2);
    EXPECT_EQ(input.Touches().GetTouch(0).deltaPosition, Vector2(20.0f, 0.0f));
    EXPECT_EQ(input.Touches().GetTouch(1).deltaPosition, Vector2(20.0f, 0.0f));
    // 300 by 400 is higher than wide, which makes the orientation Portrait.
    state.windowWidth = 300;
    Submit();
    EXPECT_EQ(input.Orientation(), DeviceOrientation::Portrait);
}

}  // namespace
}  // namespace Engine::InputTesting
