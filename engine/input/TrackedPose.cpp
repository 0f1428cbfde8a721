/*
 * Reads controller and headset poses by looking controls up by name on an input device.
 * ReadVector3 falls back to the origin, while ReadRotation reports whether it found a usable
 * rotation, and that answer decides which pose a controller gets.
 */
#include "engine/input/TrackedPose.h"

#include "engine/input/InputControl.h"
#include "engine/input/InputDevice.h"

#include <cmath>

namespace Engine {

namespace {

Vector3 ReadVector3(const InputDevice& device, const char* name) {
    const InputControl* control = device.FindControl(name);
    return control != nullptr ? control->ReadValue().AsVector3() : Vector3(0.0f);
}

// A zero or non-finite quaternion reads as none; out is written only when one reads.
bool ReadRotation(const InputDevice& device, const char* name, Quaternion& out) {
    const InputControl* control = device.FindControl(name);
    if (control == nullptr) return false;
    const Quaternion q = control->ReadValue().AsQuaternion();
    const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // The negated test also rejects a NaN length, for which the comparison is false.
    if (!(length > 1e-6f) || !std::isfinite(length)) return false;
    out = q / length;
    return true;
}

}  // namespace

bool ReadControllerAim(const InputDevice& controller, TrackedPose& out) {
    const InputControl* tracked = controller.FindControl("isTracked");
    if (tracked == nullptr || !tracked->IsPressed()) return false;
    TrackedPose pose;
    pose.position = ReadVector3(controller, "pointerPosition");
    if (!ReadRotation(controller, "pointerRotation", pose.rotation)) {
        // Position and rotation switch together, so the aim position is never paired with the
        // device rotation.
        pose.position = ReadVector3(controller, "devicePosition");
        if (!ReadRotation(controller, "deviceRotation", pose.rotation)) return false;
    }
    out = pose;
    return true;
}

TrackedPose ReadHeadPose(const InputDevice* headset) {
    TrackedPose head;
    if (headset == nullptr) return head;
    head.position = ReadVector3(*headset, "centerEyePosition");
    // The result can be ignored: a failed read leaves the identity rotation in place.
    ReadRotation(*headset, "centerEyeRotation", head.rotation);
    return head;
}

}  // namespace Engine
