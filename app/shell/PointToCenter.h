#pragma once
// Faces the world centre: after every frame, while isEnabled is set, the object turns so that
// its forward axis points at the world origin, with the world up axis as the up hint. An
// object at the origin has no direction to face and keeps its rotation.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

class PointToCenter : public Engine::Component {
public:
    bool isEnabled = true;

    void LateUpdate() override;

    static void Reflect(Engine::TypeBuilder<PointToCenter>& type) {
        type.Field("isEnabled", &PointToCenter::isEnabled);
    }
};
