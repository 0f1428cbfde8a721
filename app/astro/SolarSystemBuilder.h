#pragma once
// The edit-time builders of the solar-system tree: AddSatellite adds one child to a node,
// BuildSolarSystem builds the whole tree of a scene from a table of bodies (the solar-edit
// command "build solar system").
//
// Under the object that carries the AstroRootSystem, every child is removed first, so a
// second build gives the same tree as the first. Then the root body becomes the node
// "Satellite (" + name + ")" at the root object's origin, and every further entry, in table
// order, is added to its parent's node with AddSatellite (its orbit
// factor and line style from its element info), gets its body (SetBarycenterBody) and its
// element info; its orbit object takes the entry's orbitTag (defined in the scene when it
// is not yet) and, when orbitLineEnabled is false, a disabled line. The root system's
// satelliteSystem becomes the root body's node; then every entry's attachments are
// instantiated under its node, in table order; and every orbit line of the new tree is
// baked (AstroOrbitRenderer::UpdateMesh) so that it is stored with the scene.

#include <string>

class AstroRootSystem;
class AstroSatelliteSystem;
struct SatelliteInfo;

namespace Astro {
class SolarSystemTable;
}  // namespace Astro

struct SolarSystemBuildResult {
    AstroSatelliteSystem* root = nullptr;  // the root body's node; none when the build failed
    int nodes = 0;                         // nodes made, the root's included
    int orbitLines = 0;                    // orbit objects baked
    int attachments = 0;                   // templates instantiated under the nodes
    std::string error;                     // why the build failed
};

// Adds a child under node: the objects "Orbit (" + name + ")" (an AstroOrbitRenderer with
// the orbit and its line style, not baked yet, and the VLineRenderer it requires) and under
// it "Satellite (" + name + ")" (a new node at its J2000 position around node's barycenter,
// AU, single precision), and appends the child entry to node's children. Returns the new
// node; its barycenter and element info are set apart.
AstroSatelliteSystem* AddSatellite(AstroSatelliteSystem& node, const SatelliteInfo& satellite);

// Builds the tree under rootSystem's object. A table with problems builds nothing and says
// why; the scene is then left as it was.
SolarSystemBuildResult BuildSolarSystem(AstroRootSystem& rootSystem, const Astro::SolarSystemTable& table);
