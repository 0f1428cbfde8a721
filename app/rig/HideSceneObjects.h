#pragma once
// The auxiliary objects of a scene, shown or hidden for the device on creation. A reference
// that is not set is a warning and skipped; the others still act.
//
// HideSceneObjectsMenu, in this order:
//   headset: instructionsButton activated, baseGrid deactivated, xrDevSim activated
//   phone:   all three deactivated
// HideSceneObjectsSolarSystemScene: baseGrid deactivated; then xrDevSim activated on a
// headset, deactivated on a phone.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class HideSceneObjectsMenu : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> instructionsButton;
    Engine::Ref<Engine::SceneObject> xrDevSim;
    Engine::Ref<Engine::SceneObject> baseGrid;

    void Awake() override;

    static void Reflect(Engine::TypeBuilder<HideSceneObjectsMenu>& type);
};

class HideSceneObjectsSolarSystemScene : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> xrDevSim;
    Engine::Ref<Engine::SceneObject> baseGrid;

    void Awake() override;

    static void Reflect(Engine::TypeBuilder<HideSceneObjectsSolarSystemScene>& type);
};
