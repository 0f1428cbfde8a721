#pragma once
// Builds the solar-system tree of a scene from a table of bodies, at edit time (the
// solar-edit command "build solar system").
//
// Under the object that carries the AstroRootSystem, every child is removed first, so a
// second build gives the same tree as the first. Then the root body becomes the node
// "Satellite (" + name + ")" at the root object's origin, and every further entry, in table
// order, is added to its parent's node with AstroSatelliteSystem::AddSatellite (its orbit
// factor and line style from its element info), gets its body (SetBarycenterBody) and its
// element info. The root system's satelliteSystem becomes the root body's node, and every
// orbit line of the new tree is baked (AstroOrbitRenderer::UpdateMesh) so that it is
// stored with the scene.

#include <string>

class AstroRootSystem;
class AstroSatelliteSystem;

namespace Astro {
class SolarSystemTable;
}  // namespace Astro

struct SolarSystemBuildResult {
    AstroSatelliteSystem* root = nullptr;  // the root body's node; none when the build failed
    int nodes = 0;                         // nodes made, the root's included
    int orbitLines = 0;                    // orbit objects baked
    std::string error;                     // why the build failed
};

// Builds the tree under rootSystem's object. A table with problems builds nothing and says
// why; the scene is then left as it was.
SolarSystemBuildResult BuildSolarSystem(AstroRootSystem& rootSystem, const Astro::SolarSystemTable& table);
