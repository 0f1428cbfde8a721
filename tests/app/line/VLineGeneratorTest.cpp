/*
 * Checks how a line drawn with a pen, by MoveTo, LineTo and AddSegments, becomes a triangle mesh.
 * A strip of n points, for n of at least 2, gives 2n vertices and 6(n - 1) indices, and each
 * vertex also carries the points before and after its own. A point can be written only once its
 * successor is known, so the generator runs one point behind the pen, and the next MoveTo or
 * ConstructMesh closes the strip. That delay explains the style and repeated-build tests.
 */
#include "app/line/VLineGenerator.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Color;
using Engine::IndexFormat;
using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// The first three points form a corner and the q points lie well away from them, so a neighbour
// taken from the wrong point or strip shows up as a wrong value.
const Vector3 p0{0.0f, 0.0f, 0.0f};
const Vector3 p1{1.0f, 0.0f, 0.0f};
const Vector3 p2{1.0f, 2.0f, 0.0f};
const Vector3 q0{5.0f, 0.0f, 5.0f};
const Vector3 q1{6.0f, 0.0f, 5.0f};

// Tangents have four components, so the next point is stored with w set to 1.
Vector4 W1(const Vector3& v) { return {v.x, v.y, v.z, 1.0f}; }

// The vertex pair of one point: position, previous, next, width, colour.
void ExpectPoint(const Mesh& mesh, size_t k, const Vector3& p, const Vector3& previous, const Vector3& next,
                 float width, const Color& color) {
    // Point k owns vertices 2k and 2k + 1, so point 2 is checked at 4 and 5. The two differ only
    // in UV x, which is 1 for the even vertex and -1 for the odd one.
    for (size_t v = 2 * k; v <= 2 * k + 1; ++v) {
        SCOPED_TRACE("vertex " + std::to_string(v));
        EXPECT_EQ(mesh.Vertices()[v], p);
        EXPECT_EQ(mesh.Normals()[v], previous);
        EXPECT_EQ(mesh.Tangents()[v], W1(next));
        EXPECT_EQ(mesh.UV()[v], Vector2(v == 2 * k ? 1.0f : -1.0f, width));
        EXPECT_EQ(mesh.Colors()[v], color);
    }
}

// An end of a strip has no neighbour on one side and uses its own position there: p0 is its own
// previous point and p1 its own next. The two triangles share the edge between vertices 1 and 2
// and wind the same way.
TEST(VLineGenerator, OneSegmentGivesFourVerticesAndTwoTriangles) {
    VLineGenerator g;
    g.MoveTo(p0);
    g.LineTo(p1);
    auto mesh = g.ConstructMesh();
    ASSERT_EQ(mesh->VertexCount(), 4u);
    ExpectPoint(*mesh, 0, p0, p0, p1, 1.0f, Color::White());
    ExpectPoint(*mesh, 1, p1, p0, p1, 1.0f, Color::White());
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(mesh->Name(), "VLine Generated");
    EXPECT_EQ(mesh->SubMeshCount(), 1u);
    EXPECT_EQ(mesh->GetTopology(0), Engine::MeshTopology::Triangles);
    EXPECT_EQ(mesh->GetIndexFormat(), IndexFormat::UInt16);
}

TEST(VLineGenerator, AMiddlePointCarriesBothNeighbours) {
    const std::vector<Vector3> points{p0, p1, p2};
    auto mesh = VLineGenerator::GenerateMesh(points);
    ASSERT_EQ(mesh->VertexCount(), 6u);
    ExpectPoint(*mesh, 0, p0, p0, p1, 1.0f, Color::White());
    ExpectPoint(*mesh, 1, p1, p0, p2, 1.0f, Color::White());
    ExpectPoint(*mesh, 2, p2, p1, p2, 1.0f, Color::White());
    // Each further segment repeats the pattern 0, 1, 2, 2, 1, 3 shifted by 2, so neighbouring
    // segments share the vertex pair of the point between them.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}));
}

TEST(VLineGenerator, EmptyBuildsGiveAnEmptyNamedMesh) {
    VLineGenerator fresh;
    auto empty = fresh.ConstructMesh();
    EXPECT_EQ(empty->VertexCount(), 0u);
    EXPECT_TRUE(empty->GetTriangles().empty());
    EXPECT_EQ(empty->Name(), "VLine Generated");

    VLineGenerator single;
    single.MoveTo(p1);
    auto none = single.ConstructMesh();
    EXPECT_EQ(none->VertexCount(), 0u) << "a strip of one point emits nothing";
    EXPECT_TRUE(none->GetTriangles().empty());

    VLineGenerator g;
    // An empty list must leave the generator untouched with either flag, as there is no first
    // point to move to.
    g.AddSegments({}, true);
    g.AddSegments({}, false);
    EXPECT_EQ(g.ConstructMesh()->VertexCount(), 0u);
    EXPECT_EQ(VLineGenerator::GenerateMesh({})->VertexCount(), 0u);
}

// The pen starts at the origin, which is also p0, so a LineTo without a MoveTo draws from there.
TEST(VLineGenerator, LineToOnAFreshGeneratorStartsAtTheOrigin) {
    VLineGenerator g;
    g.LineTo(p2);
    auto mesh = g.ConstructMesh();
    ASSERT_EQ(mesh->VertexCount(), 4u);
    ExpectPoint(*mesh, 0, p0, p0, p2, 1.0f, Color::White());
    ExpectPoint(*mesh, 1, p2, p0, p2, 1.0f, Color::White());
}

// The indices go from the segment ending at vertices 4 and 5 straight to the one starting at 6 and
// 7. A segment 4, 5, 6, 6, 5, 7 would draw a visible bridge from p2 to q0.
TEST(VLineGenerator, TwoStripsShareNoTriangle) {
    VLineGenerator g;
    g.MoveTo(p0);
    g.LineTo(p1);
    g.LineTo(p2);
    g.MoveTo(q0);
    g.LineTo(q1);
    auto mesh = g.ConstructMesh();
    ASSERT_EQ(mesh->VertexCount(), 10u);
    ExpectPoint(*mesh, 2, p2, p1, p2, 1.0f, Color::White());  // closed by the MoveTo
    ExpectPoint(*mesh, 3, q0, q0, q1, 1.0f, Color::White());
    ExpectPoint(*mesh, 4, q1, q0, q1, 1.0f, Color::White());
    // The second strip's segment starts at twice the first strip's 3 points.
    EXPECT_EQ(mesh->GetTriangles(),
              (std::vector<int>{0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 6, 7, 8, 8, 7, 9}));
}

// Width and colour are read when a point is written, not when the pen reaches it. MoveTo(q0)
// writes p1 while width 2 and red still hold, and q0 is written by the following LineTo, after the
// change. To restyle a new strip, call MoveTo first and the setters second.
TEST(VLineGenerator, StyleSetAfterMoveToBelongsToTheNewStrip) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 0.5f};
    VLineGenerator g;
    g.SetWidth(2.0f);
    g.SetColor(red);
    g.MoveTo(p0);
    g.LineTo(p1);
    g.MoveTo(q0);
    g.SetWidth(7.0f);
    g.SetColor(blue);
    g.LineTo(q1);
    auto mesh = g.ConstructMesh();
    ASSERT_EQ(mesh->VertexCount(), 8u);
    ExpectPoint(*mesh, 0, p0, p0, p1, 2.0f, red);
    ExpectPoint(*mesh, 1, p1, p0, p1, 2.0f, red) ;  // the closing point keeps the old style
    ExpectPoint(*mesh, 2, q0, q0, q1, 7.0f, blue);
    ExpectPoint(*mesh, 3, q1, q0, q1, 7.0f, blue);
}

TEST(VLineGenerator, AddSegmentsWithoutMoveContinuesTheRunningStrip) {
    VLineGenerator g;
    g.MoveTo(p0);
    const std::vector<Vector3> more{p1, p2};
    g.AddSegments(more, false);
    auto continued = g.ConstructMesh();
    EXPECT_EQ(continued->VertexCount(), 6u);
    EXPECT_EQ(continued->GetTriangles().size(), 12u);

    VLineGenerator h;
    h.MoveTo(q0);
    h.LineTo(q1);
    h.AddSegments(more, true);
    auto split = h.ConstructMesh();
    // Both builds have two segments and so 12 indices; only the vertex count tells one strip of
    // three points (6) from two strips of two (8).
    EXPECT_EQ(split->VertexCount(), 8u) << "two strips of two points";
    EXPECT_EQ(split->GetTriangles().size(), 12u);
}

// ConstructMesh changes the generator: it closes the strip by writing the pen point and doesn't
// clear what was built. A second call therefore writes p1 again, giving p0, p1, p1 and 6 vertices.
TEST(VLineGenerator, ConstructingAgainEmitsThePenPointAgain) {
    VLineGenerator g;
    g.MoveTo(p0);
    g.LineTo(p1);
    EXPECT_EQ(g.ConstructMesh()->VertexCount(), 4u);
    auto again = g.ConstructMesh();
    EXPECT_EQ(again->VertexCount(), 6u);
    ExpectPoint(*again, 2, p1, p0, p1, 1.0f, Color::White());
}

struct BoundaryCase {
    std::string name;
    int points;
    size_t indices;
    IndexFormat format;
};

class IndexFormatBoundary : public ::testing::TestWithParam<BoundaryCase> {};

// With 6(n - 1) indices, 10,923 points give 65,532 and 10,924 give 65,538, on either side of
// 65,535. The larger case has just 21,848 vertices, whose numbers would fit in 16 bits, so the
// switch follows the length of the index list and not the highest index.
TEST_P(IndexFormatBoundary, IsDecidedByTheIndexCount) {
    const BoundaryCase& c = GetParam();
    std::vector<Vector3> points;
    for (int i = 0; i < c.points; ++i) points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    auto mesh = VLineGenerator::GenerateMesh(points);
    EXPECT_EQ(mesh->VertexCount(), static_cast<size_t>(2 * c.points));
    EXPECT_EQ(mesh->GetIndices().size(), c.indices);
    EXPECT_EQ(mesh->GetIndexFormat(), c.format);
    const auto& idx = mesh->GetIndices();
    // The last triangle ends on the odd vertex of the last point, so 10,923 points end on index
    // 21,845. A value cut down to 16 bits would show here.
    EXPECT_EQ(idx.back(), static_cast<uint32_t>(2 * c.points - 1));
}

INSTANTIATE_TEST_SUITE_P(Table, IndexFormatBoundary,
                         ::testing::Values(BoundaryCase{"Points10923Use16Bit", 10923, 65532, IndexFormat::UInt16},
                                           BoundaryCase{"Points10924Use32Bit", 10924, 65538, IndexFormat::UInt32},
                                           // 32,768 points make 65,536 vertices: indices above 65,535.
                                           BoundaryCase{"Points32768Use32Bit", 32768, 196602, IndexFormat::UInt32}),
                         Testing::CaseName());

}  // namespace
