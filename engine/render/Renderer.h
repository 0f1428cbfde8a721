#pragma once
// Renderers: components that draw their object every frame while enabled and active.
//
// A renderer has one material per sub-mesh (the last one serves any further sub-mesh).
// GetMaterial gives this renderer its own copy of its first material on first use; a
// property block lays values over the materials for this renderer alone.

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/Component.h"

#include <memory>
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

    static void Reflect(TypeBuilder<Renderer>& type);

private:
    MaterialPropertyBlock propertyBlock;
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
