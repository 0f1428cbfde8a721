/*
 * Turns a switch's new state into settings on the scene's objects. The friction and information
 * handlers walk the tagged objects themselves, while the label and orbit handlers pass the state
 * on to VisibilitySwitches. No handler stores anything: the objects are looked up again at each
 * call, so repeating a call with the same value writes the same settings again.
 */
#include "app/layers/SettingsSelections.h"

#include "app/layers/VisibilitySwitches.h"
#include "app/rig/GrabMovement.h"
#include "app/tour/TourOverlays.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void FrictionSelection::Reflect(Engine::TypeBuilder<FrictionSelection>& type) {
    type.Operation("Toggle_Changed", &FrictionSelection::Toggle_Changed);
}

void InfoVisibilitySelection::Reflect(Engine::TypeBuilder<InfoVisibilitySelection>& type) {
    type.Operation("Toggle_Changed", &InfoVisibilitySelection::Toggle_Changed);
}

void LabelVisibilitySelection::Reflect(Engine::TypeBuilder<LabelVisibilitySelection>& type) {
    type.Operation("Toggle_Changed", &LabelVisibilitySelection::Toggle_Changed);
}

void OrbitVisibilitySelection::Reflect(Engine::TypeBuilder<OrbitVisibilitySelection>& type) {
    type.Operation("Toggle_Changed", &OrbitVisibilitySelection::Toggle_Changed);
}

ENGINE_REGISTER_COMPONENT(FrictionSelection);
ENGINE_REGISTER_COMPONENT(InfoVisibilitySelection);
ENGINE_REGISTER_COMPONENT(LabelVisibilitySelection);
ENGINE_REGISTER_COMPONENT(OrbitVisibilitySelection);

void FrictionSelection::Toggle_Changed(bool newValue) {
    for (Engine::SceneObject* rig : TourOverlays::All(GetSceneObject().GetWorld(), "XRRig")) {
        auto* movement = rig->GetComponent<GrabMovement>();
        if (movement == nullptr) continue;
        // Inertia goes on for both states because the switch governs the slowing, not the
        // coasting. When it is off, the speed is multiplied by 1 and no speed lies below a
        // threshold of 0, so nothing here ends the coast.
        movement->enableInertia = true;
        movement->inertiaAccelerationFactor = newValue ? 0.98f : 1.0f;
        movement->inertiaVelocityFactor = newValue ? 5.0f : 1.0f;
        movement->inertiaVelocityThreshold = newValue ? 0.02f : 0.0f;
    }
}

void InfoVisibilitySelection::Toggle_Changed(bool newValue) {
    for (Engine::SceneObject* window : TourOverlays::All(GetSceneObject().GetWorld(), "InfoWindow"))
        TourOverlays::SetAlpha(window, newValue ? 1.0f : 0.0f);
}

void LabelVisibilitySelection::Toggle_Changed(bool newValue) {
    VisibilitySwitches::Labels(GetSceneObject().GetWorld(), newValue);
}

void OrbitVisibilitySelection::Toggle_Changed(bool newValue) {
    VisibilitySwitches::Orbits(GetSceneObject().GetWorld(), newValue);
}
