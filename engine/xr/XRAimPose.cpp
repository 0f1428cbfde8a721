#include "engine/xr/XRAimPose.h"

#include "engine/input/InputControl.h"
#include "engine/input/InputDevice.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine {

namespace {

Vector3 ReadVector3(const InputDevice& device, const char* name) {
    const InputControl* control = device.FindControl(name);
    return control != nullptr ? control->ReadValue().AsVector3() : Vector3(0.0f);
}

// A zero quaternion reads as none (rotation controls start at identity).
bool ReadRotation(const InputDevice& device, const char* name, Quaternion& out) {
    const InputControl* control = device.FindControl(name);
    if (control == nullptr) return false;
    const Quaternion q = control->ReadValue().AsQuaternion();
    const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!(length > 1e-6f) || !std::isfinite(length)) return false;
    out = q / length;
    return true;
}

}  // namespace

bool XRAimPoseInWorld(const InputDevice& controller, const InputDevice* headset, const Transform& head,
                      XRWorldPose& out) {
    const InputControl* tracked = controller.FindControl("isTracked");
    if (tracked == nullptr || !tracked->IsPressed()) return false;
    Vector3 position = ReadVector3(controller, "pointerPosition");
    Quaternion rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (!ReadRotation(controller, "pointerRotation", rotation)) {
        position = ReadVector3(controller, "devicePosition");
        if (!ReadRotation(controller, "deviceRotation", rotation)) return false;
    }
    Vector3 headPosition(0.0f);
    Quaternion headRotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (headset != nullptr) {
        headPosition = ReadVector3(*headset, "centerEyePosition");
        if (!ReadRotation(*headset, "centerEyeRotation", headRotation)) headRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Quaternion toHead = glm::inverse(headRotation);
    out.position = head.TransformPoint(toHead * (position - headPosition));
    out.rotation = glm::normalize(head.Rotation() * (toHead * rotation));
    return true;
}

}  // namespace Engine
