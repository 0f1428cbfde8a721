/*
 * Cancels the parent's scale by giving the object its reciprocal on each axis, so a parent scale
 * of 2 gives 0.5.
 */
#include "app/shell/KeepDefaultScale.h"

#include "engine/scene/Transform.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(KeepDefaultScale);

void KeepDefaultScale::Update() {
    if (!isEnabled) return;
    Engine::Transform& transform = GetTransform();
    const Engine::Transform* parent = transform.Parent();
    if (parent == nullptr) return;
    const Engine::Vector3 world = parent->LossyScale();
    Engine::Vector3 clamped;
    // The default lower limit turns a scale of 0 into 1e-6, so the division below stays finite.
    for (int axis = 0; axis < 3; ++axis) clamped[axis] = std::clamp(world[axis], minScale[axis], maxScale[axis]);
    transform.SetLocalScale(Engine::Vector3(1.0f) / clamped);
}
