/*
 * Copies the pose of a target onto the component's own transform at each update.
 */
#include "app/astro/FollowConstraint.h"

#include "engine/assets/Reflect.h"

void FollowConstraint::Reflect(Engine::TypeBuilder<FollowConstraint>& type) {
    type.Field("target", &FollowConstraint::target)
        .Field("enablePosition", &FollowConstraint::enablePosition)
        .Field("enableRotation", &FollowConstraint::enableRotation);
}

ENGINE_REGISTER_COMPONENT(FollowConstraint);

void FollowConstraint::Update() {
    // Resolved anew at each update: once the target is gone, the object keeps the last pose
    // copied.
    Engine::Transform* followed = target.Get();
    if (followed == nullptr) return;
    Engine::Transform& own = GetTransform();
    if (enablePosition) own.SetPosition(followed->Position());
    if (enableRotation) own.SetRotation(followed->Rotation());
}
