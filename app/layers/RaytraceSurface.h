#pragma once
// The ionosphere ray-trace surface: a set of rays, each sampled at `nts` time steps, drawn
// as a mesh with one vertex per ray whose vertices move from step to step.
//
// Before the first frame (and on the editor command "Parse") the ray file `data` and the
// triangle file `trigs` (formats in RaytraceData.h) are read on a background task; in a
// later frame, back on the main thread, the surface's mesh is built: one vertex per ray at
// its first time step, the triangle file's triangles (or, with `pointGeometry`, the points
// only) and the normal (0, 0, 1) for every vertex. The component needs a MeshFilter and a
// MeshRenderer on its object; the mesh goes to the MeshFilter.
//
// Every frame once the mesh exists, with t the game time since start (seconds) and
// f = floor(t * timefac): the current step is f mod nts and the previous one the step
// before it; the information line "prev: <previous>" is written; unless the current step
// is 0 (the surface then keeps its last shape), "dtLerp: <t * timefac - f>" is written and
// every vertex is placed between its ray's points of the previous and the current step by
// that fraction; the normals (unless pointGeometry) and the bounds follow. A cycle lasts
// nts / timefac seconds.
//
// Coordinates: the point of a step line (x, y, z) becomes (x, -y, z) / (scale * scale2) in
// the object's model space.
//
// Faults are error lines naming the file and its line (RaytraceData.h). A ray file with an
// error builds no surface: the surface stays as it was (empty before a first good parse). A
// triangle file with a fault leaves the surface its points. nts below 1, nrays below 0, a
// missing ray file: an error line and no parse. A timefac that is negative or not finite:
// an error line (once per value) and the surface stands still. A second parse leaves the surface as it is until its own result
// replaces the points, in one frame step; a parse started while another runs supersedes it.

#include "app/layers/RaytraceData.h"

#include "engine/assets/Asset.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/BackgroundTasks.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class RaytraceSurface : public Engine::Component {
public:
    using RequiredComponents = std::tuple<Engine::MeshFilter, Engine::MeshRenderer>;

    Engine::AssetRef<Engine::TextAsset> data;   // the ray file
    Engine::AssetRef<Engine::TextAsset> trigs;  // the triangle file
    int nts = 0;                                // time steps per ray
    int nrays = 0;                              // rays the grid holds
    float scale = 1.0f;                         // first divisor of every coordinate
    float scale2 = 1.0f;                        // second divisor of every coordinate
    bool pointGeometry = false;                 // the rays' points only: no triangles, no normals
    float timefac = 1.0f;                       // time steps per second of game time

    void Start() override;
    void Update() override;

    // Starts reading the files and returns at once; the mesh comes in a later frame.
    void Parse();

    // The surface's mesh; none until a parse has finished.
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return mesh; }
    // The number of vertices (rays) of the mesh.
    int VertexCount() const { return nverts; }
    // The parsed points (row = time step, column = ray); empty until a parse has finished.
    const RayGrid& Points() const { return vertices; }
    // Whether a parse is under way.
    bool Parsing() const { return static_cast<bool>(task); }

    // Stored fields: data, trigs, nts, nrays, scale, scale2, pointGeometry, timefac.
    static void Reflect(Engine::TypeBuilder<RaytraceSurface>& type);

private:
    struct Parsed;
    void Finish(Parsed parsed);
    std::string FileName(const Engine::AssetRef<Engine::TextAsset>& file, const char* field) const;

    RayGrid vertices;
    std::shared_ptr<Engine::Mesh> mesh;
    int nverts = 0;
    Engine::TaskHandle task;
    std::vector<Engine::Vector3> blended;  // reused every frame
    bool hasTriangles = false;             // the mesh holds the triangle file's triangles
    std::string reportedStill;             // why the surface stands still, as last reported
};
