#pragma once
// Makes its scene object copy the world position and world rotation of a target every
// frame, also while a scene is edited. Scale is never copied. Without a live target it does
// nothing and reports nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class FollowConstraint : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> target;  // the object to follow
    bool enablePosition = true;             // copy the target's world position
    bool enableRotation = true;             // copy the target's world rotation

    bool RunsInEditor() const override { return true; }
    void Update() override;

    // Stored fields: target, enablePosition, enableRotation.
    static void Reflect(Engine::TypeBuilder<FollowConstraint>& type);
};
