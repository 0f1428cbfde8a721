#pragma once
// Bakes the closed orbit ellipses of an orbit object into one line-strip mesh for the
// VLineRenderer beside it. Baking is an edit-time step (UpdateMesh, the editor command
// "bake orbit lines" of tools/solar-edit); the mesh is stored with the scene and only drawn
// at run time.
//
// Points are in AU in the orbit object's local frame (Y up, an orbit of zero inclination in
// the X-Z plane); the object's transform turns them into scene units when the line is
// drawn. Each orbit of n >= 1 segments becomes its own strip of n + 1 points, evenly spaced
// in eccentric anomaly from the periapsis (E = 0) in the direction of motion, the first
// point repeated at the end.

#include "app/astro/AstroOrbit.h"
#include "app/line/AstroOrbitRenderInfo.h"
#include "app/line/SatelliteVisualOrbitInfo.h"
#include "app/line/VLineRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <tuple>
#include <vector>

class AstroOrbitRenderer : public Engine::Component {
public:
    using RequiredComponents = std::tuple<VLineRenderer>;

    std::vector<AstroOrbitRenderInfo> infos;

    // Appends an orbit with its line style (copies of both).
    void AddOrbit(const Astro::AstroOrbit& orbit, const SatelliteVisualOrbitInfo& visualInfo);
    // A new line-strip mesh of every orbit in list order; none when infos is empty.
    std::shared_ptr<Engine::Mesh> GenerateOrbitsMesh() const;
    // Hands the mesh to the VLineRenderer beside this component, recomputing its bounds;
    // none leaves the renderer without a mesh.
    void SetRendererMesh(std::shared_ptr<Engine::Mesh> mesh);
    // SetRendererMesh(GenerateOrbitsMesh()): the edit-time bake.
    void UpdateMesh();

    // Stored with the scene: "infos"; UpdateMesh is also a scene-bound operation.
    static void Reflect(Engine::TypeBuilder<AstroOrbitRenderer>& type);
};
