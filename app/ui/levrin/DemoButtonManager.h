#pragma once
// Demonstration: a button that loads the scene named targetScene. Before its first frame it
// binds its button's click to the load; in the editor (the world not playing) it shows the
// button only while the build list holds that scene. No scene of the app uses it.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace Engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Levrin {

class DemoButtonManager : public Engine::Component {
public:
    Engine::Ref<Engine::Button> demoSceneButton;
    std::string targetScene;

    // Whether the scene manager's build list holds targetScene.
    bool CanLoadTargetScene() const;

    bool RunsInEditor() const override { return true; }
    void Start() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<DemoButtonManager>& type);
};

}  // namespace Levrin
