/*
 * Finds four panels by name as the component is created, hides them through their canvas groups,
 * and then enables an input action set of its own.
 */
#include "app/astro/GlobalControlMenu.h"

#include "app/rig/DefaultInputActions.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/CanvasGroup.h"

GlobalControlMenu::GlobalControlMenu() = default;
GlobalControlMenu::~GlobalControlMenu() = default;

void GlobalControlMenu::Reflect(Engine::TypeBuilder<GlobalControlMenu>& type) {
    type.Field("instructions", &GlobalControlMenu::instructions)
        .Field("simulations", &GlobalControlMenu::simulations)
        .Field("imagery", &GlobalControlMenu::imagery)
        .Field("developers", &GlobalControlMenu::developers)
        .Operation("Quit", &GlobalControlMenu::Quit);
}

ENGINE_REGISTER_COMPONENT(GlobalControlMenu);

// The base step is left out on purpose: with a scene's own GlobalControl live, it would destroy
// this object and throw DuplicateInstanceError.
void GlobalControlMenu::Awake() {
    Engine::World& world = GetSceneObject().GetWorld();
    // These lookups replace whatever references the scene stored in the four fields.
    instructions = world.Find("EntryInstructions");
    simulations = world.Find("EntrySimulations");
    imagery = world.Find("EntryImagery");
    developers = world.Find("EntryDevelopers");
    // A panel or canvas group that the scene lacks is skipped.
    for (Engine::SceneObject* panel : {instructions.Get(), simulations.Get(), imagery.Get(), developers.Get()}) {
        if (panel == nullptr) continue;
        // Only the alpha changes; the panel objects stay active.
        if (auto* group = panel->GetComponent<Engine::CanvasGroup>()) group->alpha = 0.0f;
    }
    inputActions = std::make_unique<DefaultInputActions>();
    inputActions->Enable();
}
