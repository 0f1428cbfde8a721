/*
 * Finds scene objects by tag and switches their renderers, lines, labels and scales. The setters
 * ignore a null object, so the result of First can be passed straight into them. The Hide
 * functions read an orbit's line as the record of whether its overlay is shown: they act only
 * where the line is on and then switch it off, so a second call changes nothing. No state is kept
 * here; it all lives in the scene's components.
 */
#include "app/tour/TourOverlays.h"

#include "app/line/VLineRenderer.h"
#include "app/ui/WorldSpaceUI.h"

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

namespace TourOverlays {

Engine::SceneObject* First(const Engine::World& world, std::string_view tag) {
    if (!world.IsTagDefined(tag)) return nullptr;
    return world.FindWithTag(tag);
}

std::vector<Engine::SceneObject*> All(const Engine::World& world, std::string_view tag) {
    if (!world.IsTagDefined(tag)) return {};
    return world.FindObjectsWithTag(tag);
}

void SetLocalScale(Engine::SceneObject* object, const Engine::Vector3& scale) {
    if (object != nullptr) object->GetTransform().SetLocalScale(scale);
}

void SetRendererEnabled(Engine::SceneObject* object, bool enabled) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<Engine::Renderer>()) renderer->SetEnabled(enabled);
}

void SetMeshRendererEnabled(Engine::SceneObject* object, bool enabled) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(enabled);
}

void SetLineEnabled(Engine::SceneObject* object, bool enabled) {
    if (object == nullptr) return;
    if (auto* line = object->GetComponent<VLineRenderer>()) line->SetEnabled(enabled);
}

bool LineEnabled(const Engine::SceneObject* object) {
    if (object == nullptr) return false;
    const auto* line = object->GetComponent<VLineRenderer>();
    // A missing line counts as off, so the Hide functions treat an object without one as already
    // hidden.
    return line != nullptr && line->IsEnabled();
}

void SetAlpha(Engine::SceneObject* object, float alpha) {
    if (object == nullptr) return;
    if (auto* group = object->GetComponent<Engine::CanvasGroup>()) group->alpha = alpha;
}

void SetLabelScale(Engine::SceneObject* object, float scale) {
    if (object == nullptr) return;
    if (auto* label = object->GetComponent<WorldSpaceUI>()) label->scale = scale;
}

void ResetEarthAndMoonScale(const Engine::World& world) {
    SetLocalScale(First(world, "Body_Earth"), Engine::Vector3(1.0f));
    SetLocalScale(First(world, "Body_Moon"), Engine::Vector3(1.0f));
}

void HideKirra4(const Engine::World& world) {
    // LineEnabled is false for null, so orbit needs no check of its own inside the block.
    if (Engine::SceneObject* orbit = First(world, "Orbit_Kir4"); LineEnabled(orbit)) {
        SetLineEnabled(orbit, false);
        SetAlpha(First(world, "Label_Kir4"), 0.0f);
    }
}

void HideMissionOverlays(const Engine::World& world) {
    if (Engine::SceneObject* orbit = First(world, "Orbit_Moon"); LineEnabled(orbit)) {
        SetLineEnabled(orbit, false);
        SetAlpha(First(world, "Label_Moon"), 0.0f);
        // Inside the block on purpose of the rule above: with the Moon's line already off, a
        // renderer that is on stays on.
        SetRendererEnabled(First(world, "Body_Moon"), false);
    }
    HideKirra4(world);
    // Each tag is tested on its own, so an orbit that is missing or already hidden does not keep
    // the later ones from being hidden.
    for (const char* tag : {"Orbit_IMF", "Orbit_BepiColombo", "Orbit_JUICE"}) {
        if (Engine::SceneObject* orbit = First(world, tag); LineEnabled(orbit)) {
            SetLineEnabled(orbit, false);
            SetMeshRendererEnabled(orbit, false);
        }
    }
}

}  // namespace TourOverlays
