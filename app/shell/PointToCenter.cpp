/*
 * Turns the object toward the world origin, whose direction is the negated position: from (3, 0,
 * 4) it is (-3, 0, -4).
 */
#include "app/shell/PointToCenter.h"

#include "engine/core/Rotation.h"
#include "engine/scene/Transform.h"

ENGINE_REGISTER_COMPONENT(PointToCenter);

void PointToCenter::LateUpdate() {
    if (!isEnabled) return;
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 toCenter = -transform.Position();
    if (toCenter == Engine::Vector3(0.0f)) return;
    transform.SetRotation(Engine::Rotation::LookRotation(toCenter, Engine::Vectors::up));
}
