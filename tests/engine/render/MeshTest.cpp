/*
 * Checks index lists and their width, bounds, versions, copies, recalculated normals and the
 * generated sphere. A refused index list returns false, logs an error and leaves the mesh as it
 * was, so return value, log count and data are checked together. Bounds and normals follow the
 * vertices only when their Recalculate method is called. Facing is judged by the left-handed rule,
 * in which the front normal is the negated cross product of the edges.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Engine {
namespace {

// The positions lie on one line and have no area; they serve to give index checks a vertex count.
std::vector<Vector3> Points(size_t n) {
    std::vector<Vector3> out;
    for (size_t i = 0; i < n; ++i) out.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    return out;
}

TEST(Mesh, IndexFormatAndRefusedIndexLists) {
    LogCapture log;
    Mesh mesh("M");
    // More than the 65536 vertices that 16 bits can address, so an index can lie inside the mesh
    // and still be too wide for the format.
    mesh.SetVertices(Points(70000));
    EXPECT_EQ(mesh.GetIndexFormat(), IndexFormat::UInt16);
    const std::vector<int> high{0, 1, 66000};
    EXPECT_FALSE(mesh.SetTriangles(high)) << "66000 does not fit 16 bits";
    EXPECT_EQ(log.CountType(LogType::Error), 1);
    mesh.SetIndexFormat(IndexFormat::UInt32);
    EXPECT_TRUE(mesh.SetTriangles(high));
    EXPECT_EQ(mesh.GetIndices(), (std::vector<uint32_t>{0, 1, 66000}));
    mesh.SetIndexFormat(IndexFormat::UInt16);
    EXPECT_EQ(mesh.GetIndexFormat(), IndexFormat::UInt32) << "refused while an index needs 32 bits";

    // One list for each ground of refusal: 70000 is one past the last vertex, -1 is negative, and
    // two indices do not make a triangle.
    const std::vector<int> outside{0, 1, 70000};
    const std::vector<int> negative{0, -1, 2};
    const std::vector<int> notTriangles{0, 1};
    // Drops the error logged for the 16-bit refusal, so that the count of 3 covers these lists
    // alone.
    log.Clear();
    EXPECT_FALSE(mesh.SetTriangles(outside));
    EXPECT_FALSE(mesh.SetTriangles(negative));
    EXPECT_FALSE(mesh.SetTriangles(notTriangles));
    EXPECT_EQ(log.CountType(LogType::Error), 3);
    EXPECT_EQ(mesh.GetIndices(), (std::vector<uint32_t>{0, 1, 66000})) << "a refused list leaves the mesh unchanged";
    // The two indices refused as triangles are valid as points. Writing to submesh 1 of a mesh
    // that has one submesh adds the second.
    EXPECT_TRUE(mesh.SetIndices(notTriangles, MeshTopology::Points, 1));
    EXPECT_EQ(mesh.SubMeshCount(), 2u);
    EXPECT_EQ(mesh.GetTopology(1), MeshTopology::Points);
    // A submesh past the end reads as an empty list.
    EXPECT_TRUE(mesh.GetIndices(5).empty());
}

TEST(Mesh, BoundsAreRecomputedOnRequestOnly) {
    Mesh mesh;
    mesh.SetVertices({{-1.0f, 2.0f, 0.0f}, {3.0f, -2.0f, 1.0f}});
    EXPECT_EQ(mesh.GetBounds(), Bounds{});
    mesh.RecalculateBounds();
    // x runs from -1 to 3, y from -2 to 2 and z from 0 to 1. The centre is the middle of each span
    // and the extents are half its length.
    EXPECT_EQ(mesh.GetBounds().center, Vector3(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(mesh.GetBounds().extents, Vector3(2.0f, 2.0f, 0.5f));
    // With no vertices there is no smallest or largest position, and the bounds return to their
    // default.
    mesh.SetVertices({});
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds(), Bounds{});
}

TEST(Mesh, CopiesAreNewMeshesAndChangesRaiseTheVersion) {
    Mesh a("A");
    a.SetVertices(Points(3));
    const uint64_t v = a.Version();
    a.SetColors({Color::White(), Color::White(), Color::White()});
    // Only growth is required, so one change may raise the version by more than one.
    EXPECT_GT(a.Version(), v);
    Mesh b(a);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(b.Name(), "A");
    EXPECT_EQ(b.Colors().size(), 3u);
}

TEST(Mesh, SphereHasUnitNormalsOnRadiusHalfAndOutwardFrontFaces) {
    auto sphere = CreateSphereMesh(16, 8);
    // One more column and row than there are segments: 16 + 1 by 8 + 1, or 153 vertices.
    ASSERT_EQ(sphere->VertexCount(), 17u * 9u);
    EXPECT_EQ(sphere->Normals().size(), sphere->VertexCount());
    EXPECT_EQ(sphere->Tangents().size(), sphere->VertexCount());
    EXPECT_EQ(sphere->UV().size(), sphere->VertexCount());
    for (size_t i = 0; i < sphere->VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(sphere->Vertices()[i]), 0.5f, 1e-5f);
        EXPECT_NEAR(glm::length(sphere->Normals()[i]), 1.0f, 1e-5f);
    }
    // Pole rows make one triangle per quad: 2 * 16 * 8 - 2 * 16.
    const auto& idx = sphere->GetIndices();
    // That is 224 triangles, or 672 indices.
    ASSERT_EQ(idx.size(), static_cast<size_t>(3 * (2 * 16 * 8 - 2 * 16)));
    // Seen from outside, every triangle's normal by the left-handed rule points outward:
    // in a left-handed frame the front face's normal is (b - a) x (c - a) negated.
    const auto& v = sphere->Vertices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[idx[t]];
        const Vector3 b = v[idx[t + 1]];
        const Vector3 c = v[idx[t + 2]];
        const Vector3 n = -glm::cross(b - a, c - a);
        // The sum of the corners is three times the triangle's centre. The sphere is centred on
        // the origin, so the sum points outward, and since only the sign counts there is no need
        // to divide.
        EXPECT_GT(glm::dot(n, a + b + c), 0.0f) << "triangle " << t / 3;
    }
    EXPECT_EQ(sphere->GetBounds().extents, Vector3(0.5f));
}

TEST(Mesh, RecalculatedNormalsFaceTheFrontSideAndWeighByArea) {
    // The sphere's own outward normals come back from its triangles (the seam and the poles
    // differ a little, as their faces are split differently).
    auto sphere = CreateSphereMesh(32, 16);
    // A copy, not a reference, because the recalculation writes over the mesh's own normals.
    const std::vector<Vector3> stored = sphere->Normals();
    const uint64_t before = sphere->Version();
    sphere->RecalculateNormals();
    EXPECT_GT(sphere->Version(), before);
    for (size_t i = 0; i < stored.size(); ++i) {
        // A cosine of 0.99 allows a turn of about 8 degrees.
        EXPECT_GT(glm::dot(sphere->Normals()[i], stored[i]), 0.99f) << "vertex " << i;
        EXPECT_NEAR(glm::length(sphere->Normals()[i]), 1.0f, 1e-5f);
    }

    // Two triangles sharing vertex 0, one of them four times the area of the other, plus a
    // vertex that no triangle uses and a degenerate triangle.
    Mesh mesh("M");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {0, 2, 0}, {5, 5, 5}, {7, 7, 7}});
    // Vertices 5 and 6 start with normals that can be recognised if kept; the zeros elsewhere show
    // that a normal found there was computed.
    mesh.SetNormals({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // (0, 1, 2) is counter-clockwise seen from -Z: its front normal is (0, 0, -1); (0, 3, 4)
    // lies in the plane x = 0 with twice the sides: normal (1, 0, 0) or (-1, 0, 0), area 2.
    ASSERT_TRUE(mesh.SetTriangles(std::vector<int>{0, 1, 2, 0, 4, 3, 6, 6, 6}));
    mesh.RecalculateNormals();
    // Vertex 1 belongs to the first triangle alone, so its normal is that face's normal.
    const Vector3 front01 = mesh.Normals()[1];
    EXPECT_NEAR(front01.z, -1.0f, 1e-6f);
    // Vertex 0 sums (0, 0, -1) from the small triangle and (-4, 0, 0) from the large one.
    // Normalising (-4, 0, -1) keeps the ratio of 4 between x and z.
    const Vector3 shared = mesh.Normals()[0];
    EXPECT_NEAR(glm::length(shared), 1.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(shared.x / shared.z), 4.0f, 1e-5f) << "area weights: 2 x 2 against 1 x 1";
    EXPECT_LT(shared.z, 0.0f);
    EXPECT_EQ(mesh.Normals()[5], Vector3(0, 1, 0)) << "unused vertex keeps its normal";
    EXPECT_EQ(mesh.Normals()[6], Vector3(1, 0, 0)) << "a zero sum keeps the normal";

    // This mesh has no normals beforehand, so the array must be created with one for each vertex.
    // Vertex 3 is in no triangle and has no earlier normal to keep, so it gets zero.
    Mesh bare("Bare");
    bare.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 3, 3}});
    ASSERT_TRUE(bare.SetTriangles(std::vector<int>{0, 1, 2}));
    bare.RecalculateNormals();
    ASSERT_EQ(bare.Normals().size(), 4u);
    EXPECT_EQ(bare.Normals()[3], Vector3(0.0f));
}

TEST(Mesh, TheDynamicHintIsKeptByCopies) {
    Mesh mesh("M");
    EXPECT_FALSE(mesh.IsDynamic());
    mesh.MarkDynamic();
    EXPECT_TRUE(mesh.IsDynamic());
    EXPECT_TRUE(Mesh(mesh).IsDynamic());
}

}  // namespace
}  // namespace Engine
