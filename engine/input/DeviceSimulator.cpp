/*
 * Translates one frame of mouse and key state into device input. Apply passes on the keys and
 * orientation, then drives either the headset with two hands or the touch screen, depending on
 * whether an XR display is enabled. Hand positions, the reach and the running gesture persist
 * between frames, and the previous frame's state is stored last because the phone path finds
 * button presses by comparing against it.
 */
#include "engine/input/DeviceSimulator.h"

#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr int leftHand = 0;
constexpr int rightHand = 1;

// Clears buttons, stick and velocity but no pose, so a hand that stops being active lets go
// without moving.
void ReleaseHand(InputDevice& device) {
    device.Set("grip", 0.0f);
    device.Set("gripPressed", false);
    device.Set("trigger", 0.0f);
    device.Set("triggerPressed", false);
    device.Set("joystickClicked", false);
    device.Set("primary2DAxisClick", false);
    device.Set("primary2DAxis", Vector2(0.0f));
    device.Set("joystick", Vector2(0.0f));
    device.Set("deviceVelocity", Vector3(0.0f));
}

}  // namespace

void DeviceSimulator::SetReach(float distance) {
    // std::clamp would pass a NaN through, and the reach would then stay NaN; such input leaves
    // the old reach in place.
    if (!std::isfinite(distance)) return;
    handPlaneDistance = std::clamp(distance, minPlaneDistance, maxPlaneDistance);
}

void DeviceSimulator::Apply(const DesktopInputState& state, float deltaTime, InputSystem& system) {
    system.Keys().SetKeys(state.keys);
    // A window without an area, as when minimised, keeps the last orientation.
    if (state.windowWidth > 0 && state.windowHeight > 0) {
        system.SetOrientation(state.windowWidth >= state.windowHeight ? DeviceOrientation::LandscapeLeft
                                                                      : DeviceOrientation::Portrait);
    }
    if (system.XR().displayEnabled) {
        ApplyHeadset(state, deltaTime, system);
    } else {
        ApplyPhone(state, system);
    }
    // Stored in headset mode too, so a button already held when the display is switched off does
    // not count as a new press on the phone path.
    previous = state;
}

void DeviceSimulator::ApplyHeadset(const DesktopInputState& state, float deltaTime, InputSystem& system) {
    const Vector3 head(0.0f);
    if (InputDevice* hmd = system.Headset()) {
        hmd->Set("devicePosition", head);
        hmd->Set("centerEyePosition", head);
        hmd->Set("deviceRotation", Rotation::Identity());
        hmd->Set("centerEyeRotation", Rotation::Identity());
        hmd->Set("isTracked", true);
    }

    // The exponent handles several notches and both directions: from 0.5 m, two notches away give
    // 0.5 * 1.1^2 = 0.605 m, and one notch back divides by 1.1.
    if (state.scroll.y != 0.0f) SetReach(handPlaneDistance * std::pow(handPlaneStep, state.scroll.y));
    // Read afresh each frame, so pressing or letting go of Shift while gripping releases the grip
    // of the hand that becomes inactive.
    int active = state.Key(Key::LeftShift) ? leftHand : rightHand;
    InputDevice* devices[2] = {system.LeftHand(), system.RightHand()};
    for (int h = 0; h < 2; ++h) {
        InputDevice* device = devices[h];
        if (device == nullptr) continue;
        Hand& hand = hands[h];
        if (!hand.placed) {
            // Lowered beside the body, below and to the side of the view at the reach.
            hand.position = head + Vector3(h == leftHand ? -0.4f : 0.4f, -0.6f, 1.0f) * handPlaneDistance;
        }
        device->Set("isTracked", true);
        if (h != active) {
            ReleaseHand(*device);
            device->Set("devicePosition", hand.position);
            // A resting hand points at the floor.
            device->Set("pointerPosition", hand.position);
            device->Set("pointerRotation", Rotation::LookRotation(Vector3(0.0f, -1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)));
            hand.placed = true;
            continue;
        }

        // With the cursor outside the window the hand stays put, but its buttons are still applied
        // below.
        Vector3 position = hand.position;
        if (state.mouseInWindow && state.windowWidth > 0 && state.windowHeight > 0) {
            // u and v run from -1 to 1 across the window, with v turned so that up is positive.
            const float u = state.mousePosition.x / static_cast<float>(state.windowWidth) * 2.0f - 1.0f;
            const float v = 1.0f - state.mousePosition.y / static_cast<float>(state.windowHeight) * 2.0f;
            const float fov = std::clamp(viewFieldOfView, 1.0f, 179.0f);
            // At a reach of 0.5 m and 60 degrees the half height is 0.5 * tan(30) = 0.289 m. A
            // 1280 x 720 window then has a half width of 0.513 m, and a cursor at x = 960 (u =
            // 0.5) puts the hand 0.257 m to the right.
            const float halfHeight = handPlaneDistance * std::tan(glm::radians(fov) * 0.5f);
            const float halfWidth =
                halfHeight * static_cast<float>(state.windowWidth) / static_cast<float>(state.windowHeight);
            position = head + Vector3(u * halfWidth, v * halfHeight, handPlaneDistance);
        }
        Vector3 velocity(0.0f);
        // The first placement has no earlier position to measure from, so it reports no velocity;
        // neither does a frame of zero length.
        if (hand.placed && deltaTime > 0.0f) velocity = (position - hand.position) / deltaTime;
        hand.position = position;
        hand.placed = true;

        device->Set("devicePosition", position);
        device->Set("deviceVelocity", velocity);
        device->Set("deviceRotation", Rotation::LookRotation(position - head));
        device->Set("pointerPosition", head);
        device->Set("pointerRotation", Rotation::LookRotation(position - head));
        bool grip = state.Button(MouseButton::Right);
        bool trigger = state.Button(MouseButton::Left);
        bool click = state.Button(MouseButton::Middle) || state.Key(Key::M);
        device->Set("grip", grip ? 1.0f : 0.0f);
        device->Set("gripPressed", grip);
        device->Set("trigger", trigger ? 1.0f : 0.0f);
        device->Set("triggerPressed", trigger);
        device->Set("joystickClicked", click);
        device->Set("primary2DAxisClick", click);
        Vector2 stick(static_cast<float>(state.Key(Key::RightArrow)) - static_cast<float>(state.Key(Key::LeftArrow)),
                      static_cast<float>(state.Key(Key::UpArrow)) - static_cast<float>(state.Key(Key::DownArrow)));
        // Two arrows at once would give a length of 1.41; normalising keeps diagonals at 1, and
        // the test avoids dividing by zero.
        if (stick != Vector2(0.0f)) stick = glm::normalize(stick);
        device->Set("primary2DAxis", stick);
        device->Set("joystick", stick);
    }
}

void DeviceSimulator::ApplyPhone(const DesktopInputState& state, InputSystem& system) {
    Touchscreen& touches = system.Touches();
    // Window y runs down and touch y runs up: in a window 800 pixels high, mouse y 100 becomes
    // 700.
    Vector2 pointer(state.mousePosition.x, static_cast<float>(state.windowHeight) - state.mousePosition.y);
    bool left = state.Button(MouseButton::Left);
    bool right = state.Button(MouseButton::Right);
    Vector2 half(fingerSpacing * 0.5f, 0.0f);

    // A gesture starts on the frame its button goes down, with the left button taking precedence.
    // Its kind is fixed at that moment, so letting go of Ctrl later does not end a pinch.
    if (gesture == Gesture::None) {
        if (left && !previous.Button(MouseButton::Left)) {
            if (state.Key(Key::LeftCtrl)) {
                gesture = Gesture::Pinch;
                // The second finger mirrors the first through the anchor. With a spacing of 100, a
                // press at (400, 300) anchors at (350, 300) and puts the other finger at (300,
                // 300); dragging to (420, 300) moves it to (280, 300), a spread of 140.
                gestureAnchor = pointer - half;
                touches.Begin(0, pointer);
                touches.Begin(1, gestureAnchor * 2.0f - pointer);
            } else {
                gesture = Gesture::OneFinger;
                touches.Begin(0, pointer);
            }
        } else if (right && !previous.Button(MouseButton::Right)) {
            gesture = Gesture::Turn;
            touches.Begin(0, pointer - half);
            touches.Begin(1, pointer + half);
        }
        return;
    }

    bool held = gesture == Gesture::Turn ? right : left;
    // Fingers that were begun must be ended before the gesture is forgotten; a one-finger gesture
    // never began finger 1.
    if (!held) {
        touches.End(0);
        if (gesture != Gesture::OneFinger) touches.End(1);
        gesture = Gesture::None;
        return;
    }
    switch (gesture) {
        case Gesture::OneFinger:
            touches.Move(0, pointer);
            break;
        case Gesture::Pinch:
            touches.Move(0, pointer);
            touches.Move(1, gestureAnchor * 2.0f - pointer);
            break;
        case Gesture::Turn:
            touches.Move(0, pointer - half);
            touches.Move(1, pointer + half);
            break;
        case Gesture::None:
            break;
    }
}

}  // namespace Engine
