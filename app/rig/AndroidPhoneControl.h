#pragma once
// Touch navigation on a phone, on the object that holds the view (its local pose, in its
// parent's space). Touch positions and movements are screen pixels, angles degrees, times
// seconds of game time.
//
// Every frame, in this order (touch 0 and 1 are the first and second current touches):
//   1. back key (Escape) down in this frame: outside "Menu" the scene "Menu" is loaded by
//      name, replacing the open scenes (at the end of the frame); in "Menu" the app quits.
//      The rest of the step still runs.
//   2. while a long press is in force: the start pose (taken before the first frame) is set
//      again; the accumulated angles and the pinch baseline stay.
//   3. exactly two touches: when one of them moved, pinch: d = their distance; with a
//      baseline the object moves (d - baseline) * pinchZoomSpeed along its local forward
//      (spreading moves it forward); the baseline becomes d. Then, moved or not, turn: m =
//      the mean of their movements * rotationSpeed; cumulativeRotationX = Repeat(X + m.y),
//      cumulativeRotationY = Repeat(Y - m.x) (0..360); the local rotation becomes
//      Euler(-X, -Y, 0). Any other number of touches drops the baseline (0).
//   4. touch 0's phase: began - touchStartTime = now, no long press; stationary - a long
//      press once now - touchStartTime >= longPressDuration while it is the only touch;
//      ended - no long press.
//   5. double tap: when touch 0 begins with tap count 2, the main panel is toggled once
//      (globalUI's ToggleActive), or the warning "Global UI is not set".
// The double tap toggles once per double tap, in the frame its second touch goes down,
// however many frames that touch lasts.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class GlobalUIPanel;

namespace Engine {
template <class T>
class TypeBuilder;
}

class AndroidPhoneControl : public Engine::Component {
public:
    float rotationSpeed = 0.15f;       // degrees per pixel of mean finger movement
    float cumulativeRotationX = 0.0f;  // pitch, degrees, 0..360
    float cumulativeRotationY = 0.0f;  // yaw, degrees, 0..360
    Engine::Ref<GlobalUIPanel> globalUI;  // the main time panel (its GlobalUIHandler)
    float longPressDuration = 3.0f;    // seconds a still finger must rest for a reset
    float touchStartTime = 0.0f;       // game time at which the first touch began
    bool isLongPress = false;          // a reset is in force
    Engine::Vector3 currentPosition{0.0f};  // the start pose, taken before the first frame
    Engine::Quaternion currentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float initialPinchDistance = 0.0f;  // pixels at the last pinch step; 0: no baseline
    float pinchZoomSpeed = 0.01f;       // scene units per pixel of change in finger distance

    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<AndroidPhoneControl>& type);

private:
    void BackKey();
};
