#pragma once
// The desktop device simulator: turns the window's mouse and keys into the input of a
// headset and its two controllers, or of a phone's touch screen.
//
// Headset (an XR display enabled):
//   mouse position     the active hand's position on a plane handPlaneDistance (the reach)
//                      in front of the head that spans the view at that distance (vertical
//                      field of view viewFieldOfView, the window's aspect), so the hand stays
//                      under the cursor and moving the mouse across the window carries the
//                      hand across the view; its velocity is the change per frame. The
//                      controller's aim pose (pointerPosition, pointerRotation) starts at the
//                      head and points through the hand, so its ray runs through the cursor
//   mouse wheel        the reach: each notch away multiplies it by handPlaneStep, each notch
//                      toward the user divides it (minPlaneDistance to maxPlaneDistance). At
//                      a reach equal to an object's distance a drag carries that object as
//                      far as the cursor moves
//   right button       grip of the active hand ("Drag" on the right hand)
//   left button        trigger of the active hand
//   middle button, M   stick click of the active hand ("Menu")
//   arrow keys         stick of the active hand
//   left Shift held    the left hand is the active hand (the right one otherwise); the
//                      other hand stays where it was with its buttons released, its aim
//                      pointing at the floor
// Phone (no XR display):
//   left button        one finger at the mouse
//   left Ctrl + left   two fingers pinching about the press point (spread by dragging)
//   right button       two fingers side by side moving together (two-finger turn)
// Both: keys pass to the keyboard (Escape is the phone's back key); the window's aspect
// gives the device orientation (landscape when wider than high, else portrait).
// The head stays at the tracking origin looking along +Z.

#include "engine/core/Math.h"
#include "engine/input/DesktopInput.h"

namespace Engine {

class InputSystem;

class DeviceSimulator {
public:
    float handPlaneDistance = 0.5f;   // m, in front of the head: the reach
    float viewFieldOfView = 60.0f;    // degrees, vertical: the view the hand plane spans
    float handPlaneStep = 1.1f;       // factor per wheel notch
    float minPlaneDistance = 0.1f;    // m
    float maxPlaneDistance = 1000.0f;  // m: beyond the world's centre seen from the start poses
    float fingerSpacing = 100.0f;     // pixels between simulated fingers

    // Sets the reach, clamped to minPlaneDistance..maxPlaneDistance.
    void SetReach(float distance);

    // One frame; deltaTime is the real frame time in seconds.
    void Apply(const DesktopInputState& state, float deltaTime, InputSystem& system);

private:
    enum class Gesture { None, OneFinger, Pinch, Turn };

    struct Hand {
        Vector3 position{0.0f};
        bool placed = false;
    };

    void ApplyHeadset(const DesktopInputState& state, float deltaTime, InputSystem& system);
    void ApplyPhone(const DesktopInputState& state, InputSystem& system);

    Hand hands[2];  // left, right
    Gesture gesture = Gesture::None;
    Vector2 gestureAnchor{0.0f};
    DesktopInputState previous;
};

}  // namespace Engine
