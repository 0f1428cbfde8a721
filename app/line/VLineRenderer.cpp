/*
 * Submits the stored mesh for drawing on each Update, with the object's own matrix and layer. The
 * material is resolved lazily by GetMaterial and then kept.
 */
#include "app/line/VLineRenderer.h"

#include "engine/assets/Reflect.h"
#include "engine/render/Graphics.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void VLineRenderer::SetMesh(std::shared_ptr<Engine::Mesh> newMesh) { mesh = std::move(newMesh); }

void VLineRenderer::Update() {
    // Leaving before GetMaterial is called means an object without a mesh never causes "VLine" to
    // be loaded.
    if (!mesh) return;
    Engine::Graphics::DrawMesh(mesh.Shared(), GetTransform().LocalToWorldMatrix(), GetMaterial(), GetSceneObject().Layer(),
                               nullptr, 0, nullptr, false, false, false);
}

const std::shared_ptr<Engine::Material>& VLineRenderer::GetMaterial() {
    if (!material) material = Engine::Resources::LoadMaterial("VLine");
    return material.Shared();
}

void VLineRenderer::Reflect(Engine::TypeBuilder<VLineRenderer>& type) {
    type.Field("material", &VLineRenderer::material).Field("mesh", &VLineRenderer::mesh);
}

ENGINE_REGISTER_COMPONENT(VLineRenderer);
