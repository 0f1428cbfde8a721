/*
 * Carries a controller's aim from tracking space into the headset's frame, then through the head's
 * transform into the world.
 */
#include "engine/xr/XRAimPose.h"

#include "engine/input/TrackedPose.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {

bool XRAimPoseInWorld(const InputDevice& controller, const InputDevice* headset, const Transform& head,
                      XRWorldPose& out) {
    TrackedPose aim;
    if (!ReadControllerAim(controller, aim)) return false;
    const TrackedPose eye = ReadHeadPose(headset);
    // Undoes the headset's own turn, so that the head transform's rotation replaces it instead of
    // adding to it.
    const Quaternion toHead = glm::inverse(eye.rotation);
    out.position = head.TransformPoint(toHead * (aim.position - eye.position));
    out.rotation = glm::normalize(head.Rotation() * (toHead * aim.rotation));
    return true;
}

}  // namespace Engine
