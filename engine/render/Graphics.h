#pragma once
// Immediate drawing: a mesh drawn once, in the current frame, without a scene object.
//
// A draw queued during a frame (in Update, LateUpdate or a routine) is drawn by the render
// system's Render step of that frame, by every camera (or only by the given one), and then
// forgotten. Without a render system in the current world the draw is dropped.

#include "engine/core/Math.h"

#include <memory>

namespace Engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;

class Graphics {
public:
    static void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& objectToWorld,
                         const std::shared_ptr<Material>& material, int layer, const Camera* camera = nullptr,
                         int subMesh = 0, const MaterialPropertyBlock* properties = nullptr,
                         bool castShadows = false, bool receiveShadows = false, bool useLightProbes = false);
};

}  // namespace Engine
