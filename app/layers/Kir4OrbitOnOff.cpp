/*
 * Flips or clears the Kirra4 orbit lines and their labels. The component keeps no state of its
 * own: the flip reads the enabled flag of each line renderer, so it follows whatever else has
 * switched the lines.
 */
#include "app/layers/Kir4OrbitOnOff.h"

#include "app/line/VLineRenderer.h"
#include "app/tour/TourOverlays.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void Kir4OrbitOnOff::Reflect(Engine::TypeBuilder<Kir4OrbitOnOff>& type) {
    type.Operation("Toggle_Changed", &Kir4OrbitOnOff::Toggle_Changed).Operation("Hide", &Kir4OrbitOnOff::Hide);
}

ENGINE_REGISTER_COMPONENT(Kir4OrbitOnOff);

void Kir4OrbitOnOff::Toggle_Changed(bool /*newValue*/) {
    const Engine::World& world = GetSceneObject().GetWorld();
    const std::vector<Engine::SceneObject*> labels = TourOverlays::All(world, "Label_Kir4");
    for (Engine::SceneObject* orbit : TourOverlays::All(world, "Orbit_Kir4")) {
        auto* line = orbit->GetComponent<VLineRenderer>();
        if (line == nullptr) continue;
        const bool show = !line->IsEnabled();
        line->SetEnabled(show);
        // With one line on and a second off, the first pass sets the labels to 0 and the second
        // sets them back to 1.
        for (Engine::SceneObject* label : labels) TourOverlays::SetAlpha(label, show ? 1.0f : 0.0f);
    }
}

void Kir4OrbitOnOff::Hide() {
    const Engine::World& world = GetSceneObject().GetWorld();
    for (Engine::SceneObject* orbit : TourOverlays::All(world, "Orbit_Kir4")) {
        if (auto* line = orbit->GetComponent<VLineRenderer>()) line->SetEnabled(false);
    }
    // Outside the orbit loop, so the labels go even when no orbit has a line renderer.
    for (Engine::SceneObject* label : TourOverlays::All(world, "Label_Kir4")) TourOverlays::SetAlpha(label, 0.0f);
}
