/*
 * Passes an immediate draw on to the render system of the current world, which queues it; nothing
 * is drawn or kept here, so that system must exist first.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderSystem.h"

namespace Engine {

void Graphics::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& objectToWorld,
                        const std::shared_ptr<Material>& material, int layer, const Camera* camera, int subMesh,
                        const MaterialPropertyBlock* properties, bool, bool, bool) {
    RenderSystem* system = RenderSystem::Current();
    if (system == nullptr) return;
    system->QueueDraw(mesh, objectToWorld, material, layer, camera, subMesh, properties);
}

}  // namespace Engine
