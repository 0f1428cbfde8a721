#pragma once
// Meshes of simple solids for models built from primitives, in the same frame as the
// sphere mesh (unit size, centred on the origin, front faces counter-clockwise seen from
// outside; left-handed, Y up):
//   box       1 x 1 x 1, four vertices per face (flat normals)
//   cylinder  diameter 1 and height 1 along Y, `segments` around, with flat caps

#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

std::shared_ptr<Mesh> CreateBoxMesh();
std::shared_ptr<Mesh> CreateCylinderMesh(int segments = 24);

}  // namespace Engine
