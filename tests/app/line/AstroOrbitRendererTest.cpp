/*
 * Checks how orbits become line meshes: AddOrbit stores an orbit with its style,
 * GenerateOrbitsMesh bakes the list into one mesh, and UpdateMesh passes that mesh to the line
 * renderer on the same object. An orbit of n segments gives n + 1 points, the last closing the
 * loop, and so 2n + 2 vertices and 6n indices. The two vertices of a point share its position and
 * differ in the sign of UV x; UV y holds the width, the normal the previous point and the tangent
 * the next one. The tests read these channels directly and draw nothing.
 */
#include "app/line/AstroOrbitRenderer.h"

#include "app/astro/AstroUtils.h"

#include "engine/scene/World.h"

#include "tests/support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Engine::Color;
using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;

// Sets only the size. The tests rely on the other elements' defaults giving a circle in the XZ
// plane that starts on +X.
Astro::AstroOrbit Circle(double a = 1.0) {
    Astro::AstroOrbit o;
    o.semiMajorAxis = a;
    return o;
}

SatelliteVisualOrbitInfo Style(float width, int segments, Color color) {
    SatelliteVisualOrbitInfo s;
    s.width = width;
    s.segments = segments;
    s.color = color;
    return s;
}

// Fixes the tolerance for this file. Sines and cosines at quarter turns are not exactly 0 in
// floating point, so computed points are not compared exactly.
void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected) {
    Testing::ExpectNear(actual, expected, 1e-6f);
}

class OrbitBaking : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Test");
    Engine::SceneObject& object = world.CreateObject("Orbit (Earth)");
    // Each member is built from one above it, so their order matters.
    AstroOrbitRenderer& orbits = object.AddComponent<AstroOrbitRenderer>();
};

TEST_F(OrbitBaking, TheRendererBringsItsLineRendererAndStartsEmpty) {
    // The fixture added only the orbit renderer, so the line renderer must have come with it.
    EXPECT_NE(object.GetComponent<VLineRenderer>(), nullptr);
    EXPECT_TRUE(orbits.infos.empty());
}

TEST_F(OrbitBaking, CircleOfFourSegmentsRunsFromPeriapsisInTheDirectionOfMotion) {
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    orbits.AddOrbit(Circle(), Style(3.0f, 4, green));
    auto mesh = orbits.GenerateOrbitsMesh();
    ASSERT_NE(mesh, nullptr);
    // Four segments make five points of two vertices each, and four quads of six indices.
    ASSERT_EQ(mesh->VertexCount(), 10u);
    EXPECT_EQ(mesh->GetIndices().size(), 24u);
    const std::vector<Vector3> expected{{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("point " + std::to_string(k));
        ExpectNear(mesh->Vertices()[2 * k], expected[k]);
        ExpectNear(mesh->Vertices()[2 * k + 1], expected[k]);
        EXPECT_EQ(mesh->UV()[2 * k], Vector2(1.0f, 3.0f));
        EXPECT_EQ(mesh->UV()[2 * k + 1], Vector2(-1.0f, 3.0f));
        EXPECT_EQ(mesh->Colors()[2 * k], green);
    }
    ExpectNear(mesh->Normals()[0], expected[0]);  // the first point is its own previous point
    ExpectNear(Vector3(mesh->Tangents()[0]), expected[1]);
    // Vertices 8 and 9 both belong to point 4, so the previous point here is point 3.
    ExpectNear(mesh->Normals()[8], expected[3]);
    ExpectNear(Vector3(mesh->Tangents()[9]), expected[4]);  // the last point is its own next point
    EXPECT_EQ(mesh->Tangents()[9].w, 1.0f);
}

TEST_F(OrbitBaking, PointsAreEvenInEccentricAnomalyAndLieOnTheSolverPositions) {
    Astro::AstroOrbit o;
    o.eccentricity = 0.5;
    o.semiMajorAxis = 2.0;
    o.inclination = 30.0;
    o.ascendingNode = 40.0;
    o.argPeriapsis = 50.0;
    orbits.AddOrbit(o, Style(1.0f, 6, Color::White()));
    auto mesh = orbits.GenerateOrbitsMesh();
    ASSERT_EQ(mesh->VertexCount(), 14u);
    for (int i = 0; i < 6; ++i) {
        const double E = (2.0 * std::numbers::pi / 6.0) * i;
        // The solver takes a mean anomaly, so E is converted first by Kepler's M = E - e sin E: 60
        // degrees gives about 35.2. The distances checked below run from 1 at periapsis (i = 0) to
        // 3 at apoapsis (i = 3).
        const Vector3 p(o.OrbitPositionAtMeanAnomaly(Astro::AstroUtils::EccentricAnomalyToMeanAnomaly(E, 0.5)));
        EXPECT_EQ(mesh->Vertices()[static_cast<size_t>(2 * i)], p) << i;
        // Distance from the focus: a (1 - e cos E).
        EXPECT_NEAR(glm::length(p), 2.0 * (1.0 - 0.5 * std::cos(E)), 1e-3) << i;
    }
    // Point 6 closes the loop and equals point 0 exactly, with no rounding gap between them.
    EXPECT_EQ(mesh->Vertices()[12], mesh->Vertices()[0]);
}

TEST_F(OrbitBaking, TwoOrbitsAreTwoStripsEachWithItsOwnStyle) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    orbits.AddOrbit(Circle(1.0), Style(2.0f, 3, red));
    orbits.AddOrbit(Circle(2.0), Style(5.0f, 4, blue));
    auto mesh = orbits.GenerateOrbitsMesh();
    // Three segments take vertices 0 to 7 and indices 0 to 17; the second strip starts at vertex 8
    // and index 18.
    ASSERT_EQ(mesh->VertexCount(), 2u * 4u + 2u * 5u);
    ASSERT_EQ(mesh->GetIndices().size(), 6u * 3u + 6u * 4u);
    // The first strip's closing point keeps the first style; the second strip starts fresh.
    EXPECT_EQ(mesh->Colors()[7], red);
    EXPECT_EQ(mesh->UV()[7].y, 2.0f);
    EXPECT_EQ(mesh->Colors()[8], blue);
    EXPECT_EQ(mesh->UV()[8].y, 5.0f);
    // The neighbours stop at the strip's ends too: vertex 8 has its own point as previous, not the
    // end of strip one, and vertex 7 has its own as next.
    ExpectNear(mesh->Normals()[8], {2.0f, 0.0f, 0.0f});
    ExpectNear(Vector3(mesh->Tangents()[7]), {1.0f, 0.0f, 0.0f});
    // No triangle joins vertex 7 (end of strip one) to vertex 8 (start of strip two).
    const auto& idx = mesh->GetIndices();
    EXPECT_EQ(idx[18], 8u);
    for (size_t t = 0; t < idx.size(); t += 3) {
        // A triangle must lie wholly on one side of vertex 8; a mixed one would draw a bridge
        // between the orbits.
        const bool first = idx[t] < 8 && idx[t + 1] < 8 && idx[t + 2] < 8;
        const bool second = idx[t] >= 8 && idx[t + 1] >= 8 && idx[t + 2] >= 8;
        EXPECT_TRUE(first || second) << "triangle " << t / 3;
    }
}

// The start and the closing point coincide, yet the strip still gets its two triangles.
TEST_F(OrbitBaking, OneSegmentIsTwoCoincidentPoints) {
    orbits.AddOrbit(Circle(), Style(1.0f, 1, Color::White()));
    auto mesh = orbits.GenerateOrbitsMesh();
    ASSERT_EQ(mesh->VertexCount(), 4u);
    EXPECT_EQ(mesh->GetIndices().size(), 6u);
    EXPECT_EQ(mesh->Vertices()[0], mesh->Vertices()[2]);
}

// Zero and negative segment counts are skipped, so the middle entry is baked as if it were alone:
// its vertices and its indices both start at 0.
TEST_F(OrbitBaking, EntriesWithoutSegmentsAddNothing) {
    orbits.AddOrbit(Circle(), Style(1.0f, 0, Color::White()));
    orbits.AddOrbit(Circle(3.0), Style(1.0f, 4, Color::White()));
    orbits.AddOrbit(Circle(), Style(1.0f, -7, Color::White()));
    auto mesh = orbits.GenerateOrbitsMesh();
    ASSERT_EQ(mesh->VertexCount(), 10u);
    EXPECT_EQ(mesh->GetIndices().size(), 24u);
    ExpectNear(mesh->Vertices()[0], {3.0f, 0.0f, 0.0f});
    EXPECT_EQ(mesh->GetIndices()[0], 0u);

    // Entries that all bake to nothing still give a mesh object; UpdateMesh with an empty list,
    // tested below, leaves the line renderer with none.
    AstroOrbitRenderer& none = world.CreateObject("None").AddComponent<AstroOrbitRenderer>();
    none.AddOrbit(Circle(), Style(1.0f, 0, Color::White()));
    auto empty = none.GenerateOrbitsMesh();
    ASSERT_NE(empty, nullptr) << "a list with entries still bakes a (empty) mesh";
    EXPECT_EQ(empty->VertexCount(), 0u);
}

TEST_F(OrbitBaking, ZeroSemiMajorAxisGivesPointsAtTheOrigin) {
    orbits.AddOrbit(Circle(0.0), Style(1.0f, 5, Color::White()));
    auto mesh = orbits.GenerateOrbitsMesh();
    ASSERT_EQ(mesh->VertexCount(), 12u);
    // The exact comparison also rules out NaN, which equals nothing.
    for (const Vector3& v : mesh->Vertices()) EXPECT_EQ(v, Vector3(0.0f));
}

TEST_F(OrbitBaking, UpdateMeshHandsTheBakedMeshToTheLineRendererWithBounds) {
    auto& line = *object.GetComponent<VLineRenderer>();
    orbits.UpdateMesh();
    EXPECT_EQ(line.GetMesh(), nullptr) << "an empty list bakes no mesh";

    orbits.AddOrbit(Circle(2.0), Style(1.0f, 4, Color::White()));
    orbits.UpdateMesh();
    ASSERT_NE(line.GetMesh(), nullptr);
    EXPECT_EQ(line.GetMesh()->Name(), "VLine Generated");
    // Extents are half sizes: the circle reaches from -2 to 2 on X and Z and is flat in Y.
    EXPECT_EQ(line.GetMesh()->GetBounds().extents, Vector3(2.0f, 0.0f, 2.0f));

    // Changing the list does not touch the line renderer; the next UpdateMesh does.
    orbits.infos.clear();
    orbits.UpdateMesh();
    EXPECT_EQ(line.GetMesh(), nullptr) << "baking none leaves the renderer without a mesh";
}

TEST_F(OrbitBaking, AddOrbitKeepsCopies) {
    Astro::AstroOrbit o = Circle(1.5);
    SatelliteVisualOrbitInfo s = Style(4.0f, 64, Color::White());
    orbits.AddOrbit(o, s);
    // Changes the caller's objects after the call; the stored entry has to keep 1.5 and 64.
    o.semiMajorAxis = 9.0;
    s.segments = 2;
    ASSERT_EQ(orbits.infos.size(), 1u);
    EXPECT_EQ(orbits.infos[0].orbit.semiMajorAxis, 1.5);
    EXPECT_EQ(orbits.infos[0].visualInfo.segments, 64);
}

}  // namespace
