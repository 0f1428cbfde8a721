/*
 * Builds box and cylinder meshes corner by corner. Each shape gathers its corners in a local
 * Builder, whose Add returns the index that the Triangle calls then refer to, and Make turns the
 * lists into a Mesh at the end. Corners are repeated where faces need their own normals or texture
 * coordinates.
 */
#include "engine/render/PrimitiveMeshes.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    int Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }
    void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

    // The vertex lists are moved into the mesh, so a builder is spent after one call. The bounds
    // come last, once the positions are set.
    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(triangles);
        mesh->RecalculateBounds();
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> CreateBoxMesh() {
    Builder box;
    const std::array<Vector3, 6> normals = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                            Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // Seen from outside (looking along -n): right and up on the screen.
        const Vector3 forward = -n;
        // The top and bottom faces take Z as up: Y would be parallel to forward there and the
        // cross product zero.
        const Vector3 up = std::fabs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        const Vector3 right = glm::cross(up, forward);
        const Vector3 centre = n * 0.5f;
        const Vector3 u = right * 0.5f;
        const Vector3 v = up * 0.5f;
        const int a = box.Add(centre - u - v, n, {0, 0});
        const int b = box.Add(centre + u - v, n, {1, 0});
        const int c = box.Add(centre + u + v, n, {1, 1});
        const int d = box.Add(centre - u + v, n, {0, 1});
        // Seen from outside, a is lower left, b lower right, c upper right and d upper left, so
        // both triangles run counter-clockwise.
        box.Triangle(a, b, c);
        box.Triangle(a, c, d);
    }
    return box.Make("Box");
}

std::shared_ptr<Mesh> CreateCylinderMesh(int segments) {
    segments = std::max(segments, 3);
    Builder cylinder;
    // Side: a ring of vertex pairs, counted from +X toward +Z.
    for (int s = 0; s <= segments; ++s) {
        // The ring ends with a second pair at the place of the first, because u must be 1 there
        // and 0 at the start: 24 segments give 25 pairs.
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float phi = u * 2.0f * Mathf::PI;
        const Vector3 n(std::cos(phi), 0.0f, std::sin(phi));
        cylinder.Add(n * 0.5f + Vector3(0, -0.5f, 0), n, {u, 0});
        cylinder.Add(n * 0.5f + Vector3(0, 0.5f, 0), n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Even indices are at the bottom, odd ones at the top. Segment 1 has a = 2 and b = 3 and
        // gives the triangles 2, 4, 3 and 4, 5, 3.
        const int a = 2 * s;
        const int b = a + 1;
        cylinder.Triangle(a, a + 2, b);
        cylinder.Triangle(a + 2, b + 2, b);
    }
    // Caps: fans about their centres.
    for (const float y : {0.5f, -0.5f}) {
        const Vector3 n(0, y > 0.0f ? 1.0f : -1.0f, 0);
        const int centre = cylinder.Add(Vector3(0, y, 0), n, {0.5f, 0.5f});
        const int first = static_cast<int>(cylinder.positions.size());
        for (int s = 0; s <= segments; ++s) {
            const float phi = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            const float x = std::cos(phi);
            const float z = std::sin(phi);
            cylinder.Add(Vector3(x * 0.5f, y, z * 0.5f), n, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            if (y > 0.0f) {
                cylinder.Triangle(centre, first + s, first + s + 1);
            } else {
                // Seen from below the rim runs the other way round, so two corners are swapped to
                // keep the front face outward.
                cylinder.Triangle(centre, first + s + 1, first + s);
            }
        }
    }
    return cylinder.Make("Cylinder");
}

}  // namespace Engine
