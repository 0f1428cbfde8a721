/*
 * Advances a simulated clock once per update, then passes the new time to the solar-system tree
 * and to the global shader values, and toggles the main panel on the menu input. Awake comes
 * first, since it obtains the shader ids and the input actions that Update uses. The speed and
 * reset handlers only change fields, which take effect at the next update, while the scale and
 * height handlers act on the root system at once and do nothing without one.
 */
#include "app/astro/GlobalControl.h"

#include "app/astro/AstroRootSystem.h"
#include "app/rig/DefaultInputActions.h"
#include "app/ui/GlobalUIPanel.h"

#include "engine/assets/Reflect.h"
#include "engine/base/DateTime.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace {

constexpr double kThirtyDaysInSeconds = 2592000.0;
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

GlobalControl::GlobalControl() = default;
// Defined here, where DefaultInputActions is a complete type: the unique_ptr member cannot delete
// a type that is only forward-declared, as it is in the header.
GlobalControl::~GlobalControl() = default;

// The input actions and shader ids are left out because Awake makes them anew.
void GlobalControl::Reflect(Engine::TypeBuilder<GlobalControl>& type) {
    type.Field("tourCalculator", &GlobalControl::tourCalculator)
        .Field("camOffset", &GlobalControl::camOffset)
        .Field("simulationSpeed", &GlobalControl::simulationSpeed)
        .Field("currentTime", &GlobalControl::currentTime)
        .Field("rootSystem", &GlobalControl::rootSystem)
        .Field("globalUI", &GlobalControl::globalUI)
        .Field("autotourObjects", &GlobalControl::autotourObjects)
        .Operation("SetSimulationSpeed", &GlobalControl::SetSimulationSpeed)
        .Operation("SetSystemScale", &GlobalControl::SetSystemScale)
        .Operation("SetVisualScale", &GlobalControl::SetVisualScale)
        .Operation("SetSystemHeight", &GlobalControl::SetSystemHeight)
        .Operation("ResetSimulationTime", &GlobalControl::ResetSimulationTime)
        .Operation("Recenter", &GlobalControl::Recenter)
        .Operation("SetObjectFocus", &GlobalControl::SetObjectFocus)
        .Operation("Quit", &GlobalControl::Quit);
}

ENGINE_REGISTER_COMPONENT(GlobalControl);

void GlobalControl::Awake() {
    // A duplicate ends here with the duplicate-instance error: no ids, no input actions.
    SingletonBehaviour<GlobalControl>::Awake();
    shaderAstroTimeFieldID = Engine::Shader::PropertyToID("_AstroSimulationTime");
    shaderAstroMainLightPositionFieldID = Engine::Shader::PropertyToID("_AstroMainLightPosition");
    inputActions = std::make_unique<DefaultInputActions>();
    inputActions->Enable();
}

Astro::AstroTime GlobalControl::GetCurrentAstroTime() {
    GlobalControl* instance = Instance();
    return Astro::AstroTime(instance != nullptr ? instance->currentTime : 0.0);
}

void GlobalControl::Update() {
    // The product is formed in single precision, then widened; the remainder of a
    // truncated division keeps the sign, so a frame never moves the clock 30 days or more.
    const float product = Engine::Time::FixedDeltaTime() * simulationSpeed;
    // A product of 3,000,000 s leaves 408,000 s, so the clock moves about 4.72 days; -3,000,000 s
    // moves it back by as much.
    const double step = std::fmod(static_cast<double>(product), kThirtyDaysInSeconds);
    currentTime += step / kSecondsPerDay;

    AstroRootSystem* root = rootSystem.Get();
    // Comes after the clock's advance, so the tree is set to this frame's time and not the last
    // one's.
    if (root != nullptr) root->SetSystemTime(GetCurrentAstroTime());
    // Only the shader's copy is narrowed. Near day 10,000 neighbouring floats are 1/1024 day
    // apart, about 84 s, while currentTime keeps double precision.
    Engine::Shader::SetGlobalFloat(shaderAstroTimeFieldID, static_cast<float>(currentTime));
    if (root != nullptr) {
        // Read after SetSystemTime, so a move made by that call is already in the value the
        // shaders get.
        Engine::Vector3 center = root->SystemCenterPosition();
        Engine::Shader::SetGlobalVector(shaderAstroMainLightPositionFieldID, Engine::Vector4(center, 0.0f));
    }

    if (inputActions != nullptr && inputActions->General().Menu().WasPerformedThisFrame()) {
        if (GlobalUIPanel* ui = globalUI.Get()) {
            ui->ToggleActive();
        } else {
            Engine::Log::Warning("Global UI is not set");
        }
    }
}

void GlobalControl::AdvanceTime(double days) { currentTime += days; }

void GlobalControl::SetSimulationSpeed(float speed) { simulationSpeed = speed; }

void GlobalControl::SetSystemScale(float scale) {
    if (AstroRootSystem* root = rootSystem.Get()) root->SetSystemScale(scale);
}

void GlobalControl::SetVisualScale(float scale) {
    if (AstroRootSystem* root = rootSystem.Get()) root->SetVisualScale(scale);
}

void GlobalControl::SetSystemHeight(float height) {
    AstroRootSystem* root = rootSystem.Get();
    if (root == nullptr) return;
    Engine::Transform& t = root->GetTransform();
    Engine::Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, height, p.z});
}

// The device's time taken as an instant: its local reading converted back through the zone
// would put the hour repeated when daylight saving ends an hour off.
void GlobalControl::ResetSimulationTime() { currentTime = Astro::AstroTime(Engine::DateTime::UtcNow()).t; }

// Undoes the camera's own local pose by turning the offset by -a and shifting it by the negative
// of the turned camera position. This relies on the camera being a direct child of an offset with
// unit scale. Without a main camera or an offset nothing moves.
void GlobalControl::Recenter() {
    Engine::Camera* camera = Engine::Camera::Main();
    Engine::Transform* offset = camOffset.Get();
    if (camera == nullptr || offset == nullptr) return;
    Engine::Transform& cam = camera->GetTransform();
    const float a = cam.LocalEulerAngles().y;
    const Engine::Vector3 p = cam.LocalPosition();
    const float radians = a * 0.017453292f;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    // With a = 90 degrees and p = (1, 1.6, 2), s is 1 and c is 0: turning p by -90 degrees gives
    // (-2, 1.6, 1), and the offset goes to (2, -1.6, -1), which cancels it.
    offset->SetLocalPosition({p.z * s - p.x * c, -p.y, -p.z * c - p.x * s});
    offset->SetLocalEulerAngles({0.0f, -a, 0.0f});
}

void GlobalControl::SetObjectFocus(Engine::SceneObject* object) {
    // Null is accepted and logged as "null"; the call changes no state here.
    Engine::Log::Info("SetObjectFocus " + (object != nullptr ? object->Name() : std::string("null")));
}

void GlobalControl::Quit() {}
