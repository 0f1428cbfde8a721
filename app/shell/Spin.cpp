#include "app/shell/Spin.h"

#include "engine/core/Rotation.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

ENGINE_REGISTER_COMPONENT(Spin);

void Spin::Update() {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(
        transform.LocalRotation() *
        Engine::Rotation::AngleAxis(kDegreesPerSecond * Engine::Time::DeltaTime(), Engine::Vectors::up));
}
