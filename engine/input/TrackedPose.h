#pragma once
// Poses of the tracked XR devices as their controls report them, in tracking space.
//
// One rule serves everything that follows a hand (the pointer rays, the controller objects):
// a controller aims with its aim pose (pointerPosition, pointerRotation) and, where the aim
// rotation reads as none, with its device pose (devicePosition, deviceRotation). A rotation
// reads as none when the control is missing, or its quaternion is zero or not finite; any
// other quaternion is normalised. A missing position control reads as the origin.

#include "engine/core/Math.h"

namespace Engine {

class InputDevice;

struct TrackedPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The aim pose of a controller. False (and out untouched) when the controller is not tracked
// (its "isTracked" button is not pressed) or neither its aim nor its device rotation reads.
bool ReadControllerAim(const InputDevice& controller, TrackedPose& out);

// The headset's centre eye (centerEyePosition, centerEyeRotation). No headset: the origin,
// looking along +Z; a rotation that reads as none: no turn.
TrackedPose ReadHeadPose(const InputDevice* headset);

}  // namespace Engine
