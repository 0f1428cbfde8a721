#pragma once
// Meshes: vertex channels, index lists per sub-mesh and bounds.
//
// Channels: positions, normals, 4-component tangents, one UV channel and colours. A
// channel is either empty or holds one entry per vertex. Each sub-mesh has its own index
// list and topology (triangles or points); all index lists share one index format, 16 or
// 32 bit. Positions are in the model space of the object that draws the mesh.
//
// A mesh is an asset (type "Engine.Mesh"): stored in its own asset file or inside a scene
// (the orbit lines baked at edit time). Its fields: "vertices", "normals", "uv" (3 or 2
// numbers per vertex), "tangents", "colors" (4 per vertex), each one text of numbers
// separated by spaces (a JSON list of numbers reads too), "indexFormat" ("UInt16" or
// "UInt32"), "subMeshes" (a list of {"topology": "Triangles" or "Points", "indices": "0 1 2
// ..."}) and "bounds" ({"center": [x, y, z], "extents": [x, y, z]}).

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An axis-aligned box given by its centre and its half sizes.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

enum class IndexFormat { UInt16, UInt32 };
enum class MeshTopology { Triangles, Points };

class Mesh : public Asset {
public:
    Mesh();
    explicit Mesh(std::string_view name);
    // A copy is a new mesh (new id) with the same contents.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    // Unique for the run; never reused. Back ends key their buffers by it.
    uint64_t Id() const { return id; }
    // Grows with every change of the contents.
    uint64_t Version() const { return version; }

    size_t VertexCount() const { return vertices.size(); }
    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector4>& Tangents() const { return tangents; }
    const std::vector<Vector2>& UV() const { return uv; }
    const std::vector<Color>& Colors() const { return colors; }
    void SetVertices(std::vector<Vector3> values);
    void SetNormals(std::vector<Vector3> values);
    void SetTangents(std::vector<Vector4> values);
    void SetUV(std::vector<Vector2> values);
    void SetColors(std::vector<Color> values);

    IndexFormat GetIndexFormat() const { return indexFormat; }
    // Changing to 16 bit while an index list holds a value above 65,535 is refused with
    // an error line.
    void SetIndexFormat(IndexFormat format);

    size_t SubMeshCount() const { return subMeshes.size(); }
    // Grows or shrinks the sub-mesh list; new sub-meshes are empty triangle lists.
    void SetSubMeshCount(size_t count);
    // Sets the index list of one sub-mesh (growing the list of sub-meshes as needed).
    // Refused with an error line, leaving the mesh unchanged, when an index is negative or
    // not below the vertex count, when a triangle list's length is not a multiple of 3,
    // or when an index does not fit the 16-bit format.
    bool SetIndices(std::span<const int> indices, MeshTopology topology, size_t subMesh = 0);
    bool SetTriangles(std::span<const int> triangles, size_t subMesh = 0) {
        return SetIndices(triangles, MeshTopology::Triangles, subMesh);
    }
    // The indices of one sub-mesh; empty for a sub-mesh that does not exist.
    const std::vector<uint32_t>& GetIndices(size_t subMesh = 0) const;
    std::vector<int> GetTriangles(size_t subMesh = 0) const;
    MeshTopology GetTopology(size_t subMesh = 0) const;

    // Bounds are stored, not tracked: RecalculateBounds sets them from the positions
    // (all zero for a mesh without vertices).
    const Bounds& GetBounds() const { return bounds; }
    void SetBounds(const Bounds& value) { bounds = value; }
    void RecalculateBounds();

    // Normals from the triangles: each vertex gets the normalised sum of the face normals
    // of the triangles that use it, weighted by their area, facing the side from which the
    // triangle is front-facing (counter-clockwise on screen). A vertex that no triangle
    // uses, or whose sum is zero, keeps its normal ((0, 0, 0) when it had none).
    void RecalculateNormals();

    // A hint that the contents change often (every frame): back ends keep its buffers in
    // memory meant for frequent updates. Drawing is the same either way.
    void MarkDynamic() { dynamic = true; }
    bool IsDynamic() const { return dynamic; }

    // Empties every channel and index list (the name stays).
    void Clear();

    void ReadJson(const Json& fields, ReadContext& context) override;
    Json WriteJson(WriteContext& context) const override;

private:
    struct SubMesh {
        MeshTopology topology = MeshTopology::Triangles;
        std::vector<uint32_t> indices;
    };
    void Touch() { ++version; }

    uint64_t id;
    uint64_t version = 1;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    IndexFormat indexFormat = IndexFormat::UInt16;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    bool dynamic = false;
};

// A UV sphere of radius 0.5 around the origin, with normals, tangents and UVs:
// `segments` around the equator and `rings` from pole to pole (at least 3 and 2).
std::shared_ptr<Mesh> CreateSphereMesh(int segments = 32, int rings = 32);

}  // namespace Engine
