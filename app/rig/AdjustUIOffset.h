#pragma once
// On creation, on every device: UIOffset gets the local position (0, 0.0295, 0.0351) and
// the local rotation Euler (34.906, 0, 0). Without UIOffset: a warning.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class AdjustUIOffset : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> UIOffset;

    void Awake() override;

    static void Reflect(Engine::TypeBuilder<AdjustUIOffset>& type);
};
