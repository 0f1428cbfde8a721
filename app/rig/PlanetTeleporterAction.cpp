/*
 * Passes a badge's travel request on to its body after testing the active scene, the left hand
 * object and the body afresh on each call, so a scene change takes effect at once.
 */
#include "app/rig/PlanetTeleporterAction.h"

#include "app/rig/PlanetBase.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kTourSceneName = "SolarSystemTourScene";
constexpr const char* kLeftHandObjectName = "LeftHand Controller";

}  // namespace

void PlanetTeleporterAction::Reflect(Engine::TypeBuilder<PlanetTeleporterAction>& type) {
    type.Field("planet", &PlanetTeleporterAction::planet)
        .Operation("TeleportToTarget", &PlanetTeleporterAction::TeleportToTarget);
}

ENGINE_REGISTER_COMPONENT(PlanetTeleporterAction);

void PlanetTeleporterAction::TeleportToTarget() {
    Engine::World& world = GetSceneObject().GetWorld();
    const Engine::Scene* active = world.ActiveScene();
    // The test stops only a scene of exactly this name; with no active scene at all the request
    // goes on to the next test.
    if (active != nullptr && active->Name() == kTourSceneName) return;
    if (world.Find(kLeftHandObjectName) == nullptr) return;
    PlanetBase* body = planet.Get();
    if (body == nullptr) return;
    body->TeleportToTarget();
}
