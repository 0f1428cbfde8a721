/*
 * Turns the lap count into one of two fixed poses at each enable and leaves the lookup and the
 * move to Place.
 */
#include "app/rig/AdjustTopSpotMenu.h"

#include "app/astro/GlobalControl.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

void AdjustTopSpotMenu::Reflect(Engine::TypeBuilder<AdjustTopSpotMenu>& type) {
    type.Field("feature", &AdjustTopSpotMenu::feature);
}

ENGINE_REGISTER_COMPONENT(AdjustTopSpotMenu);

void AdjustTopSpotMenu::OnEnable() {
    const GlobalControl* control = GlobalControl::Instance();
    if (control == nullptr) return;  // the app is quitting: no global control to read
    // The count is sampled here only; a change while the component stays enabled shows at the next
    // enable.
    const int laps = control->tourCalculator;
    if (laps == 0) {
        Engine::Log::Info("tourCalculator == 0");
        Place({0.0f, -3.0f, -5.0f}, {70.0f, 75.0f, 0.0f});
    } else if (laps > 0) {
        Engine::Log::Info("tourCalculator > 0");
        Place({-2.5f, -3.0f, -4.0f}, {90.0f, 150.0f, 0.0f});
    }
}

// Sets both values in the space of the window's parent, with euler in degrees. The lookup result
// is stored before the null check, so feature is empty after a failed search.
void AdjustTopSpotMenu::Place(const Engine::Vector3& position, const Engine::Vector3& euler) {
    feature = GetSceneObject().GetWorld().Find("DataLayerWindowTopSpot");
    Engine::SceneObject* window = feature.Get();
    if (window == nullptr) return;
    Engine::Log::Info("dataLayerWindowTopSpot found");
    window->GetTransform().SetLocalPosition(position);
    window->GetTransform().SetLocalRotation(Engine::Rotation::Euler(euler));
}
