#pragma once
// Where a tracked controller points, in the world.
//
// The input devices report poses in tracking space; the main camera stands for the head.
// A controller's aim pose (engine/input/TrackedPose.h: pointerPosition, pointerRotation; the
// device pose when the aim rotation reads as none) is taken relative to the headset's centre
// eye and placed in the world through the main camera's transform, the way the pointer rays
// are, so that an object put there lies on the ray that hits the user interface.

#include "engine/core/Math.h"

namespace Engine {

class InputDevice;
class Transform;

struct XRWorldPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// False (and out untouched) when the controller is not tracked or has no rotation.
// headset may be none (then the head is at the tracking origin, looking along +Z).
bool XRAimPoseInWorld(const InputDevice& controller, const InputDevice* headset, const Transform& head,
                      XRWorldPose& out);

}  // namespace Engine
