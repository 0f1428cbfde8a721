#pragma once
// The menu scene's stand-in for the global control: it makes the menu's four information
// panels transparent and makes and enables its own input action set. It never registers
// as the global control, so GlobalControl's one-instance access never returns it.

#include "app/astro/GlobalControl.h"
#include "app/astro/SingletonBehaviour.h"

#include "engine/scene/Object.h"

#include <memory>

class GlobalControlMenu : public SingletonBehaviour<GlobalControl> {
public:
    GlobalControlMenu();
    ~GlobalControlMenu() override;

    std::unique_ptr<DefaultInputActions> inputActions;
    Engine::Ref<Engine::SceneObject> instructions;
    Engine::Ref<Engine::SceneObject> simulations;
    Engine::Ref<Engine::SceneObject> imagery;
    Engine::Ref<Engine::SceneObject> developers;

    // Does nothing.
    void Quit() {}

    // Replaces the registering creation step.
    void Awake() override;

    static void Reflect(Engine::TypeBuilder<GlobalControlMenu>& type);
};
