#include "app/shell/Spin.h"

#include "engine/core/Rotation.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

ENGINE_REGISTER_COMPONENT(Spin);

void Spin::Update() {
    Engine::Transform& transform = GetTransform();
    // Normalised, so that the rounding of a product per frame does not pile up over a long
    // session into a rotation that also stretches the object and carries its children out.
    transform.SetLocalRotation(glm::normalize(
        transform.LocalRotation() *
        Engine::Rotation::AngleAxis(kDegreesPerSecond * Engine::Time::DeltaTime(), Engine::Vectors::up)));
}
