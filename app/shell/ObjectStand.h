#pragma once
// A display stand: bobs its target up and down and turns it about the up axis, on game time.
//
// Before the first frame zeroY takes the target's local y. Every frame, with t the game time
// in seconds since the application started:
//   local position = (x, zeroY + waveAmplitude * sin(t * waveFrequency), z), x and z kept
//   local rotation = t * rotateSpeed degrees about (0, 1, 0), replacing any other rotation
// The product t * waveFrequency is formed in single precision and its sine in double.
// Without a target the stand does nothing.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class ObjectStand : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> objectTransform;
    float rotateSpeed = 0.0f;    // degrees per second
    float waveAmplitude = 0.0f;  // scene units
    float waveFrequency = 0.0f;  // radians per second
    float zeroY = 0.0f;          // rest height (local y), taken before the first frame

    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<ObjectStand>& type);
};
