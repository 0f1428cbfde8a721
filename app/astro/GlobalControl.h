#pragma once
// The one global control of a solar-system scene: the simulation clock, the placement of
// the tree every frame, the two global shader values, the scene's input action set and the
// "Menu" toggle of the main panel.
//
// Clock: currentTime is days since J2000, UTC (the scale of Astro::AstroTime::t). Every
// frame it advances by (fixed time step x simulationSpeed, formed in single precision)
// modulo 2,592,000 s (30 days), divided by 86,400: one fixed step of simulated time per
// rendered frame, whatever real time passed.
//
// Global shader values, every frame: "_AstroSimulationTime" = currentTime in single
// precision; "_AstroMainLightPosition" = (world position of the root system's object, 0).

#include "app/astro/AstroTime.h"
#include "app/astro/SingletonBehaviour.h"

#include "engine/scene/Object.h"

#include <memory>
#include <vector>

class AstroRootSystem;
class DefaultInputActions;
class GlobalUIPanel;

namespace Engine {
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

class GlobalControl : public SingletonBehaviour<GlobalControl> {
public:
    GlobalControl();
    ~GlobalControl() override;

    int tourCalculator = 0;                   // incremented by the autotour
    Engine::Ref<Engine::Transform> camOffset;  // the camera's offset object in the rig
    float simulationSpeed = 0.0f;             // simulated seconds per fixed time step
    double currentTime = 0.0;                 // days since J2000, UTC
    Engine::Ref<AstroRootSystem> rootSystem;
    Engine::Ref<GlobalUIPanel> globalUI;  // the main panel's GlobalUIHandler
    std::unique_ptr<DefaultInputActions> inputActions;  // made and enabled in the creation step
    std::vector<Engine::Ref<Engine::SceneObject>> autotourObjects;

    // A new instant at the clock of the live global control (made on demand when the
    // scene has none; J2000 when none can be had).
    static Astro::AstroTime GetCurrentAstroTime();

    // Scene-bound handlers.
    void SetSimulationSpeed(float speed);
    void SetSystemScale(float scale);
    void SetVisualScale(float scale);
    // The root system's object moves to (its x, height, its z) in local coordinates.
    void SetSystemHeight(float height);
    // The clock goes to the device's current time.
    void ResetSimulationTime();
    // Moves the camera's offset object so the camera stands at the offset's parent origin
    // and faces its forward direction; pitch and roll untouched.
    void Recenter();
    void SetObjectFocus(Engine::SceneObject* object);
    void Quit();

    void Awake() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<GlobalControl>& type);

private:
    void AdvanceTime(double days);

    int shaderAstroTimeFieldID = 0;
    int shaderAstroMainLightPositionFieldID = 0;
};
