#pragma once
// Renderers: components that draw their object every frame while enabled and active.
//
// A renderer has one material per sub-mesh (the last one serves any further sub-mesh).
// GetMaterial gives this renderer its own copy of its first material on first use; a
// property block lays values over the materials (or over one of them) for this renderer alone.

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;
class MeshFilter;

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
    // A block of one material alone (materialIndex: its place in sharedMaterials): that
    // material draws with it instead of the renderer's block, which serves the others. An
    // empty block removes the material's own. Get gives the material's own (empty if none).
    void SetPropertyBlock(const MaterialPropertyBlock& block, size_t materialIndex);
    void GetPropertyBlock(MaterialPropertyBlock& out, size_t materialIndex) const;
    // The block the material at materialIndex draws with; none when that is empty.
    const MaterialPropertyBlock* PropertyBlockOrNone(size_t materialIndex) const;

    static void Reflect(TypeBuilder<Renderer>& type);

private:
    MaterialPropertyBlock propertyBlock;
    std::vector<std::pair<size_t, MaterialPropertyBlock>> materialBlocks;  // by material index
    bool ownsInstance = false;
};

// Draws the mesh of the MeshFilter beside it. It registers with the world's render system
// while it is enabled on an active object, also while a scene is edited (it runs in the
// editor).
class MeshRenderer : public Renderer {
public:
    ~MeshRenderer() override;

    bool RunsInEditor() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<MeshRenderer>& type);

private:
    friend class RenderSystem;
    // The MeshFilter beside it: the first one on the object, found once and kept while it
    // lives (a weak handle), looked for again once it is gone or while there is none.
    const MeshFilter* Filter() const;

    RenderRegistration registration;
    mutable Ref<MeshFilter> filter;
};

}  // namespace Engine
