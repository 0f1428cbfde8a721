#pragma once
// Before the first frame, on every device: camOffset becomes the active object named
// "XR Rig", whose world rotation becomes Euler (0, 90, 0). Without one nothing changes.
// It runs after every creation step of the scene, so this yaw is the one that stays where
// AdjustXRRig set the rig's rotation too.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class AdjustAndroid : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> camOffset;  // replaced by the lookup

    void Start() override;

    static void Reflect(Engine::TypeBuilder<AdjustAndroid>& type);
};
