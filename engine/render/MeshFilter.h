#pragma once
// The mesh that a mesh renderer on the same object draws.

#include "engine/assets/Asset.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
public:
    AssetRef<Mesh> sharedMesh;

    static void Reflect(TypeBuilder<MeshFilter>& type);
};

}  // namespace Engine
