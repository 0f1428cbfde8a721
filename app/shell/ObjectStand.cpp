/*
 * Computes the target's pose from the total time instead of adding up steps, so the frame rate
 * does not change the motion. Start records the rest height, and Update offsets from it.
 */
#include "app/shell/ObjectStand.h"

#include "engine/core/Rotation.h"
#include "engine/scene/Time.h"

#include <cmath>

void ObjectStand::Reflect(Engine::TypeBuilder<ObjectStand>& type) {
    type.Field("objectTransform", &ObjectStand::objectTransform)
        .Field("rotateSpeed", &ObjectStand::rotateSpeed)
        .Field("waveAmplitude", &ObjectStand::waveAmplitude)
        .Field("waveFrequency", &ObjectStand::waveFrequency)
        .Field("zeroY", &ObjectStand::zeroY);
}

ENGINE_REGISTER_COMPONENT(ObjectStand);

void ObjectStand::Start() {
    // Read once, because Update overwrites the local y; taking it from there each frame would add
    // the wave onto itself.
    if (Engine::Transform* target = objectTransform.Get()) zeroY = target->LocalPosition().y;
}

void ObjectStand::Update() {
    Engine::Transform* target = objectTransform.Get();
    if (target == nullptr) return;
    const auto t = static_cast<float>(Engine::Time::TimeSinceStart());
    const Engine::Vector3 position = target->LocalPosition();
    const float wave = static_cast<float>(std::sin(static_cast<double>(t * waveFrequency)));
    target->SetLocalPosition(Engine::Vector3(position.x, zeroY + waveAmplitude * wave, position.z));
    // An absolute angle, not an increment: at 90 degrees per second, t = 2 gives 180 degrees.
    target->SetLocalRotation(Engine::Rotation::AngleAxis(t * rotateSpeed, Engine::Vectors::up));
}
