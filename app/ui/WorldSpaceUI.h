#pragma once
// A label billboard: after every frame it turns a world-space label to the main camera,
// level, and sizes it in proportion to its distance from the camera within a range, so it
// keeps its apparent size.
//
// With the camera's transform as target, scale and factor 1:
//   s = distance (scene units) x scale x factor, then min(s, scaleRange.y), then
//       max(s, scaleRange.x) (a value that is not a number becomes scaleRange.y first);
//       the label's local scale = (s, s, s)
//   f = the unit vector from the camera to the label, r = the camera's world right axis
//       with its vertical part removed; the label's world rotation = the look rotation with
//       forward f and up f x r: it faces away from the camera and does not roll with it
//   the child, when set, gets local position (0, 0, offset)
// Without a main camera the step does nothing. When the facing is undefined (the camera
// at the label's position, or a camera right axis with no horizontal part or along the
// line of sight) the rotation is left as it is; scale and offset are still set.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class WorldSpaceUI : public Engine::Component {
public:
    float offset = 0.0f;                            // the child's push along the label's facing axis
    Engine::Ref<Engine::Transform> childTransform;  // may be unset
    float scale = 1.0f;                             // uniform scale per scene unit of camera distance
    Engine::Vector2 scaleRange{0.0f, 0.0f};         // lowest (x) and highest (y) uniform scale; editor 0..1

    void LateUpdate() override;

    // Stored fields: offset, childTransform, scale, scaleRange.
    static void Reflect(Engine::TypeBuilder<WorldSpaceUI>& type);

private:
    void SetBillboardTarget(const Engine::Transform& target, float targetScale, float scaleFactor);
    // The label's local rotation for a facing and the parent's world rotation, worked out
    // again only when one of them differs, bit for bit, from the last ones.
    Engine::Quaternion LocalRotationFacing(const Engine::Vector3& forward, const Engine::Vector3& up,
                                           const Engine::Transform* parent);

    bool facingKept = false;
    Engine::Vector3 keptForward{0.0f};
    Engine::Vector3 keptUp{0.0f};
    Engine::Quaternion keptParentRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool keptWithParent = false;
    Engine::Quaternion keptLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
