#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace Engine {

namespace {

std::atomic<uint64_t> nextMeshId{1};

const std::vector<uint32_t> kNoIndices;

}  // namespace

Mesh::Mesh() : id(nextMeshId++) {}

Mesh::Mesh(std::string_view meshName) : id(nextMeshId++), name(meshName) {}

Mesh::Mesh(const Mesh& other)
    : id(nextMeshId++),
      name(other.name),
      vertices(other.vertices),
      normals(other.normals),
      tangents(other.tangents),
      uv(other.uv),
      colors(other.colors),
      indexFormat(other.indexFormat),
      subMeshes(other.subMeshes),
      bounds(other.bounds) {}

void Mesh::SetVertices(std::vector<Vector3> values) {
    vertices = std::move(values);
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    normals = std::move(values);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> values) {
    tangents = std::move(values);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> values) {
    uv = std::move(values);
    Touch();
}

void Mesh::SetColors(std::vector<Color> values) {
    colors = std::move(values);
    Touch();
}

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16) {
        for (const SubMesh& s : subMeshes) {
            for (uint32_t i : s.indices) {
                if (i > std::numeric_limits<uint16_t>::max()) {
                    Log::Error("Mesh '" + name + "': index " + std::to_string(i) +
                               " does not fit the 16-bit index format; the format stays 32-bit");
                    return;
                }
            }
        }
    }
    indexFormat = format;
    Touch();
}

void Mesh::SetSubMeshCount(size_t count) {
    subMeshes.resize(count);
    Touch();
}

bool Mesh::SetIndices(std::span<const int> indices, MeshTopology topology, size_t subMesh) {
    if (topology == MeshTopology::Triangles && indices.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': a triangle list needs a multiple of 3 indices, got " +
                   std::to_string(indices.size()));
        return false;
    }
    const int64_t vertexCount = static_cast<int64_t>(vertices.size());
    for (int i : indices) {
        if (i < 0 || i >= vertexCount) {
            Log::Error("Mesh '" + name + "': index " + std::to_string(i) + " is outside the " +
                       std::to_string(vertexCount) + " vertices");
            return false;
        }
        if (indexFormat == IndexFormat::UInt16 && i > std::numeric_limits<uint16_t>::max()) {
            Log::Error("Mesh '" + name + "': index " + std::to_string(i) +
                       " does not fit the 16-bit index format");
            return false;
        }
    }
    if (subMesh >= subMeshes.size()) subMeshes.resize(subMesh + 1);
    SubMesh& s = subMeshes[subMesh];
    s.topology = topology;
    s.indices.assign(indices.begin(), indices.end());
    Touch();
    return true;
}

const std::vector<uint32_t>& Mesh::GetIndices(size_t subMesh) const {
    return subMesh < subMeshes.size() ? subMeshes[subMesh].indices : kNoIndices;
}

std::vector<int> Mesh::GetTriangles(size_t subMesh) const {
    const std::vector<uint32_t>& indices = GetIndices(subMesh);
    std::vector<int> out;
    out.reserve(indices.size());
    for (uint32_t i : indices) out.push_back(static_cast<int>(i));
    return out;
}

MeshTopology Mesh::GetTopology(size_t subMesh) const {
    return subMesh < subMeshes.size() ? subMeshes[subMesh].topology : MeshTopology::Triangles;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    subMeshes.clear();
    indexFormat = IndexFormat::UInt16;
    bounds = {};
    Touch();
}

std::shared_ptr<Mesh> CreateSphereMesh(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uvs;
    const size_t count = static_cast<size_t>((segments + 1) * (rings + 1));
    positions.reserve(count);
    normals.reserve(count);
    tangents.reserve(count);
    uvs.reserve(count);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = v * Mathf::PI;  // 0 at the south pole
        const float y = -std::cos(theta);
        const float ringRadius = std::sin(theta);
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * 2.0f * Mathf::PI;
            // Counted from +X toward +Z, seen from above (left-handed, Y up).
            const Vector3 n{ringRadius * std::cos(phi), y, ringRadius * std::sin(phi)};
            positions.push_back(n * 0.5f);
            normals.push_back(n);
            tangents.emplace_back(-std::sin(phi), 0.0f, std::cos(phi), -1.0f);
            uvs.emplace_back(u, v);
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(segments * rings * 6));
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = r * stride + s;
            const int b = a + stride;
            // Counter-clockwise on screen seen from outside: the front face (see RenderBackend.h).
            if (r != 0) {
                triangles.insert(triangles.end(), {a, a + 1, b});
            }
            if (r != rings - 1) {
                triangles.insert(triangles.end(), {a + 1, b + 1, b});
            }
        }
    }
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetTangents(std::move(tangents));
    mesh->SetUV(std::move(uvs));
    if (count > std::numeric_limits<uint16_t>::max()) mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Engine
