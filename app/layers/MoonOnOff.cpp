/*
 * Passes the Moon switch's flag to MoonOverlay and decides from the active scene's name whether
 * the panel interlock applies.
 */
#include "app/layers/MoonOnOff.h"

#include "app/layers/MoonOverlay.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

void MoonOnOff::Reflect(Engine::TypeBuilder<MoonOnOff>& type) {
    type.Operation("Toggle_Changed", &MoonOnOff::Toggle_Changed);
}

ENGINE_REGISTER_COMPONENT(MoonOnOff);

void MoonOnOff::Toggle_Changed(bool newValue) {
    const Engine::World& world = GetSceneObject().GetWorld();
    const Engine::Scene* active = world.ActiveScene();
    // Without an active scene this is false, so the interlock applies.
    const bool tourScene = active != nullptr && active->Name() == TourSceneName;
    MoonOverlay::Toggle(world, newValue, !tourScene);
}
