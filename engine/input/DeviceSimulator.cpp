#include "engine/input/DeviceSimulator.h"

#include "engine/core/Rotation.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr int leftHand = 0;
constexpr int rightHand = 1;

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

void DeviceSimulator::Apply(const DesktopInputState& state, float deltaTime, InputSystem& system) {
    system.Keys().SetKeys(state.keys);
    if (state.windowWidth > 0 && state.windowHeight > 0) {
        system.SetOrientation(state.windowWidth >= state.windowHeight ? DeviceOrientation::LandscapeLeft
                                                                      : DeviceOrientation::Portrait);
    }
    if (system.XR().displayEnabled) {
        ApplyHeadset(state, deltaTime, system);
    } else {
        ApplyPhone(state, system);
    }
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

    handPlaneDistance =
        std::clamp(handPlaneDistance + state.scroll.y * handPlaneStep, minPlaneDistance, maxPlaneDistance);
    int active = state.Key(Key::LeftShift) ? leftHand : rightHand;
    InputDevice* devices[2] = {system.LeftHand(), system.RightHand()};
    for (int h = 0; h < 2; ++h) {
        InputDevice* device = devices[h];
        if (device == nullptr) continue;
        Hand& hand = hands[h];
        if (!hand.placed) {
            hand.position = head + Vector3(h == leftHand ? -0.2f : 0.2f, -0.3f, handPlaneDistance);
        }
        device->Set("isTracked", true);
        if (h != active) {
            ReleaseHand(*device);
            device->Set("devicePosition", hand.position);
            hand.placed = true;
            continue;
        }

        Vector3 position = hand.position;
        if (state.mouseInWindow && state.windowWidth > 0 && state.windowHeight > 0) {
            float u = state.mousePosition.x / static_cast<float>(state.windowWidth) * 2.0f - 1.0f;
            float v = 1.0f - state.mousePosition.y / static_cast<float>(state.windowHeight) * 2.0f;
            float halfHeight =
                handPlaneHalfWidth * static_cast<float>(state.windowHeight) / static_cast<float>(state.windowWidth);
            position = head + Vector3(u * handPlaneHalfWidth, v * halfHeight, handPlaneDistance);
        }
        Vector3 velocity(0.0f);
        if (hand.placed && deltaTime > 0.0f) velocity = (position - hand.position) / deltaTime;
        hand.position = position;
        hand.placed = true;

        device->Set("devicePosition", position);
        device->Set("deviceVelocity", velocity);
        device->Set("deviceRotation", Rotation::LookRotation(position - head));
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
        if (stick != Vector2(0.0f)) stick = glm::normalize(stick);
        device->Set("primary2DAxis", stick);
        device->Set("joystick", stick);
    }
}

void DeviceSimulator::ApplyPhone(const DesktopInputState& state, InputSystem& system) {
    Touchscreen& touches = system.Touches();
    Vector2 pointer(state.mousePosition.x, static_cast<float>(state.windowHeight) - state.mousePosition.y);
    bool left = state.Button(MouseButton::Left);
    bool right = state.Button(MouseButton::Right);
    Vector2 half(fingerSpacing * 0.5f, 0.0f);

    if (gesture == Gesture::None) {
        if (left && !previous.Button(MouseButton::Left)) {
            if (state.Key(Key::LeftCtrl)) {
                gesture = Gesture::Pinch;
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
