/*
 * Scales and turns a label by the main camera's position and right axis, once per LateUpdate.
 * SetBillboardTarget sets the scale first, then the rotation if a facing can be worked out, then
 * the child's offset. LocalRotationFacing keeps its last inputs and result in the component, so an
 * unchanged view reuses the stored rotation.
 */
#include "app/ui/WorldSpaceUI.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Rotation.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <cmath>

void WorldSpaceUI::Reflect(Engine::TypeBuilder<WorldSpaceUI>& type) {
    type.Field("offset", &WorldSpaceUI::offset)
        .Field("childTransform", &WorldSpaceUI::childTransform)
        .Field("scale", &WorldSpaceUI::scale)
        .Field("scaleRange", &WorldSpaceUI::scaleRange);
}

ENGINE_REGISTER_COMPONENT(WorldSpaceUI);

namespace {

// Below this squared length a direction counts as undefined.
constexpr float kDegenerateLengthSquared = 1e-12f;

}  // namespace

void WorldSpaceUI::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return;
    SetBillboardTarget(camera->GetTransform(), scale, 1.0f);
}

void WorldSpaceUI::SetBillboardTarget(const Engine::Transform& target, float targetScale, float scaleFactor) {
    Engine::Transform& label = GetTransform();
    const Engine::Vector3 labelPosition = label.Position();
    const Engine::Vector3 targetPosition = target.Position();

    const float d = glm::distance(labelPosition, targetPosition);
    // With scale 0.01, factor 1 and a range of 0.5 to 1, a distance of 30 gives 0.3, raised to
    // 0.5; 70 gives 0.7, kept; 400 gives 4, cut to 1. The lower bound is applied last, so it wins
    // if the two are swapped.
    float s = d * targetScale * scaleFactor;
    // Written so that a value that is not a number takes the upper bound, then the lower.
    s = s < scaleRange.y ? s : scaleRange.y;
    s = s > scaleRange.x ? s : scaleRange.x;
    label.SetLocalScale(Engine::Vector3(s));

    Engine::Vector3 right = target.Right();
    right.y = 0.0f;
    const Engine::Vector3 toLabel = labelPosition - targetPosition;
    // Tested before the division by d, which would be zero with the camera at the label.
    if (glm::dot(toLabel, toLabel) > kDegenerateLengthSquared) {
        const Engine::Vector3 forward = toLabel / d;
        // The order of the operands decides the sign: forward (0, 0, 1) and right (1, 0, 0) give
        // up (0, 1, 0), while the reverse order would turn the label upside down.
        const Engine::Vector3 up = glm::cross(forward, right);
        // An infinite component would pass the length test, so finiteness is tested too; the sum
        // can be finite only when all three parts are.
        if (glm::dot(up, up) > kDegenerateLengthSquared && std::isfinite(up.x + up.y + up.z)) {
            label.SetLocalRotation(LocalRotationFacing(forward, up, label.Parent()));
        }
    }

    if (Engine::Transform* child = childTransform.Get()) child->SetLocalPosition({0.0f, 0.0f, offset});
}

// The same value as Transform::SetRotation(LookRotation(forward, up)) writes: the world
// rotation taken into the parent's frame.
Engine::Quaternion WorldSpaceUI::LocalRotationFacing(const Engine::Vector3& forward, const Engine::Vector3& up,
                                                     const Engine::Transform* parent) {
    const Engine::Quaternion parentRotation = parent != nullptr ? parent->Rotation() : Engine::Quaternion{};
    const bool withParent = parent != nullptr;
    // Until the first calculation facingKept is false, so the initial members are not mistaken for
    // a result. The parent's rotation counts only when there is a parent.
    if (facingKept && Engine::SameBits(forward, keptForward) && Engine::SameBits(up, keptUp) &&
        withParent == keptWithParent && (!withParent || Engine::SameBits(parentRotation, keptParentRotation))) {
        return keptLocalRotation;
    }
    const Engine::Quaternion world = Engine::Rotation::LookRotation(forward, up);
    // A world rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. With a parent turned 30 degrees about the vertical axis and a world turn of 90 about
    // the same axis, the local turn is 60.
    keptLocalRotation = withParent ? glm::inverse(parentRotation) * world : world;
    keptForward = forward;
    keptUp = up;
    keptParentRotation = parentRotation;
    keptWithParent = withParent;
    facingKept = true;
    return keptLocalRotation;
}
