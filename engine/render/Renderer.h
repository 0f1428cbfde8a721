#pragma once
// Renderers: components that draw their object every frame while enabled and active.
//
// A renderer has one material per sub-mesh (the last one serves any further sub-mesh).
// GetMaterial gives this renderer its own copy of its first material on first use; a
// property block lays values over the materials for this renderer alone.

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;

class Renderer : public Component {
public:
    std::vector<AssetRef<Material>> sharedMaterials;

    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material (a copy of the shared one, made on first use, named
    // "<name> (Instance)"); none when the renderer has no material.
    std::shared_ptr<Material> GetMaterial();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock; }
    const MaterialPropertyBlock* PropertyBlockOrNone() const {
        return propertyBlock.IsEmpty() ? nullptr : &propertyBlock;
    }

    static void Reflect(TypeBuilder<Renderer>& type);

private:
    MaterialPropertyBlock propertyBlock;
    bool ownsInstance = false;
};

// Draws the mesh of the MeshFilter beside it.
class MeshRenderer : public Renderer {
public:
    static void Reflect(TypeBuilder<MeshRenderer>& type);
};

}  // namespace Engine
