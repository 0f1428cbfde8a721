#include "app/astro/FollowConstraint.h"

void FollowConstraint::Update() {
    Engine::Transform* followed = target.Get();
    if (followed == nullptr) return;
    Engine::Transform& own = GetTransform();
    if (enablePosition) own.SetPosition(followed->Position());
    if (enableRotation) own.SetRotation(followed->Rotation());
}
