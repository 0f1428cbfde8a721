#pragma once
// A steady spin: every frame the object turns 20 degrees per second of game time about its
// own local y axis, added to its current rotation.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

class Spin : public Engine::Component {
public:
    static constexpr float kDegreesPerSecond = 20.0f;

    void Update() override;

    static void Reflect(Engine::TypeBuilder<Spin>&) {}
};
