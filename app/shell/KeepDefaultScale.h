#pragma once
// Keeps a world scale of 1 under a scaled (not rotated) parent: every frame, while isEnabled
// is set, s = the parent's world scale with each axis clamped between minScale and maxScale,
// and the object's local scale becomes (1 / s.x, 1 / s.y, 1 / s.z). An object without a
// parent is left as it is.

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class KeepDefaultScale : public Engine::Component {
public:
    bool isEnabled = true;
    Engine::Vector3 minScale{1e-6f, 1e-6f, 1e-6f};
    Engine::Vector3 maxScale{1e8f, 1e8f, 1e8f};

    void Update() override;

    static void Reflect(Engine::TypeBuilder<KeepDefaultScale>& type) {
        type.Field("isEnabled", &KeepDefaultScale::isEnabled)
            .Field("minScale", &KeepDefaultScale::minScale)
            .Field("maxScale", &KeepDefaultScale::maxScale);
    }
};
