/*
 * Keeps the two scales of the tree and passes them, like the time, to the root node, which does
 * the placing and scaling. Each setter stores its value before it looks for the node, so the value
 * is kept even when the node is missing.
 */
#include "app/astro/AstroRootSystem.h"

#include "app/astro/AstroSatelliteSystem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

void AstroRootSystem::Reflect(Engine::TypeBuilder<AstroRootSystem>& type) {
    type.Field("systemScale", &AstroRootSystem::systemScale)
        .Field("visualScale", &AstroRootSystem::visualScale)
        .Field("satelliteSystem", &AstroRootSystem::satelliteSystem)
        .Operation("SetSystemScale", &AstroRootSystem::SetSystemScale)
        .Operation("SetVisualScale", &AstroRootSystem::SetVisualScale)
        .Operation("UpdateSystemScale", &AstroRootSystem::UpdateSystemScale)
        .Operation("UpdateVisualScale", &AstroRootSystem::UpdateVisualScale);
}

ENGINE_REGISTER_COMPONENT(AstroRootSystem);

AstroSatelliteSystem* AstroRootSystem::GetSatelliteSystem() const {
    AstroSatelliteSystem* node = satelliteSystem.Get();
    if (node == nullptr) Engine::Log::Error("AstroRootSystem doesn't have AstroSatelliteSystem component");
    return node;
}

void AstroRootSystem::Start() {
    // This call already derives the body targets from the stored visualScale, so the next one sets
    // the same targets again.
    SetSystemScale(systemScale);
    SetVisualScale(visualScale);
}

void AstroRootSystem::SetSystemTime(const Astro::AstroTime& time) {
    if (AstroSatelliteSystem* node = GetSatelliteSystem()) node->UpdateSatelliteSystem(time);
}

void AstroRootSystem::SetSystemScale(float scale) {
    const float remembered = visualScale;
    systemScale = scale;
    AstroSatelliteSystem* node = GetSatelliteSystem();
    if (node == nullptr) return;
    visualScale = remembered;
    // A body's target depends on the product of both scales, so a new system scale has to go
    // through the whole tree: with visualScale 10 and scale 5, a body of factor 1 gets 50 times
    // its radius in AU.
    node->SetVisualScale(remembered, true, systemScale);
    node->SetSystemScale(scale);
}

void AstroRootSystem::SetVisualScale(float scale) {
    visualScale = scale;
    if (AstroSatelliteSystem* node = GetSatelliteSystem()) node->SetVisualScale(scale, true, systemScale);
}

Engine::Vector3 AstroRootSystem::SystemCenterPosition() const { return GetTransform().Position(); }
