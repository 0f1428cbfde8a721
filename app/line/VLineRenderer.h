#pragma once
// Draws one stored line-strip mesh every frame while enabled, also while the scene is
// edited. The mesh is an asset stored with the scene (for orbits, baked at edit time by
// AstroOrbitRenderer::UpdateMesh) and is never rebuilt at run time.

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
template <class T>
class TypeBuilder;
}

class VLineRenderer : public Engine::Component {
public:
    void SetMesh(std::shared_ptr<Engine::Mesh> newMesh);
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return mesh.Shared(); }
    // True when a mesh is set.
    bool isVisible() const { return static_cast<bool>(mesh); }

    bool RunsInEditor() const override { return true; }
    void Update() override;

    // The material as stored (none until the first draw loads "VLine" when none was set).
    const std::shared_ptr<Engine::Material>& StoredMaterial() const { return material.Shared(); }
    void SetMaterial(std::shared_ptr<Engine::Material> value) { material = std::move(value); }

private:
    // The line material; when empty, the resource "VLine" is loaded and kept here.
    const std::shared_ptr<Engine::Material>& GetMaterial();

    Engine::AssetRef<Engine::Material> material;
    Engine::AssetRef<Engine::Mesh> mesh;

public:
    // Stored with the scene: "material" (empty: "VLine" at the first draw) and "mesh".
    static void Reflect(Engine::TypeBuilder<VLineRenderer>& type);
};
