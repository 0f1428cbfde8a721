#pragma once
// Writes a fixed text into the object named "CurrentTargetText" whenever its own object is
// enabled: the found object's text element gets newTarget, unchanged and not localised.
// Without such an object, or without a text element on it, nothing happens.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class UpdateCurrentTargetText : public Engine::Component {
public:
    std::string newTarget;

    void OnEnable() override;

    // The object found at the last enable (none when there was none).
    Engine::SceneObject* CurrentTargetText() const { return currentTargetText.Get(); }

    // Stored field: newTarget.
    static void Reflect(Engine::TypeBuilder<UpdateCurrentTargetText>& type);

private:
    Engine::Ref<Engine::SceneObject> currentTargetText;
};
