#pragma once
// The mesh that a mesh renderer on the same object draws.

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace Engine
