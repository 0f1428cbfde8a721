/*
 * Copies the appearance fields into a fresh property block and hands it to the renderer, once at
 * start and then whenever a request has set needUpdate.
 */
#include "app/layers/IsosurfaceProperties.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

void IsosurfaceProperties::Start() { UpdateValues(); }

void IsosurfaceProperties::Update() {
    // The flag keeps idle frames from rebuilding the block; a field changed without a request is
    // not shown until some later push.
    if (needUpdate) UpdateValues();
}

void IsosurfaceProperties::UpdateValues() {
    Engine::MaterialPropertyBlock block;
    block.SetColor("_Color", color);
    block.SetFloat("_Power", power);
    block.SetFloat("_TailFade", tailFade);
    block.SetFloat("_Phase", phase);
    block.SetFloat("_Speed", speed);
    SetPropertyBlock(block);
    // Cleared by the push at start as well, so a request made before the first frame is not served
    // twice.
    needUpdate = false;
}

void IsosurfaceProperties::SetPropertyBlock(const Engine::MaterialPropertyBlock& block) {
    // Without a MeshRenderer nothing is pushed, yet the caller still clears the request.
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) renderer->SetPropertyBlock(block, 0);
}

void IsosurfaceProperties::Reflect(Engine::TypeBuilder<IsosurfaceProperties>& type) {
    type.Field("color", &IsosurfaceProperties::color)
        .Field("power", &IsosurfaceProperties::power)
        .Field("tailFade", &IsosurfaceProperties::tailFade)
        .Field("phase", &IsosurfaceProperties::phase)
        .Field("speed", &IsosurfaceProperties::speed)
        .Operation("RequestUpdate", &IsosurfaceProperties::RequestUpdate);
}

void SolarLight::Reflect(Engine::TypeBuilder<SolarLight>&) {}

ENGINE_REGISTER_COMPONENT(IsosurfaceProperties);
ENGINE_REGISTER_COMPONENT(SolarLight);
