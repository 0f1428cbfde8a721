// The models behind the data-layer and overlay data: Lambert's problem and the conic
// propagation of the mission arcs, the Parker spiral of the field lines, and the ray
// tracing of the ionosphere surface (Snell's law in a spherically stratified medium).

#include "tools/layer-data/Conics.h"
#include "tools/layer-data/Ionosphere.h"
#include "tools/layer-data/Overlays.h"

#include "app/layers/RaytraceData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Engine::Vector3d;
using namespace LayerData;

void ExpectNear(const Vector3d& actual, const Vector3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Lambert, TheTextbookCaseGivesItsVelocities) {
    // Curtis, Orbital Mechanics for Engineering Students, example 5.2 (km, s, the Earth).
    const std::vector<LambertArc> arcs =
        SolveLambert({5000, 10000, 2100}, {-14600, 2500, 7000}, 3600.0, 398600.0, {0, 0, 1}, 0);
    ASSERT_EQ(arcs.size(), 1u);
    ExpectNear(arcs[0].v1, {-5.9925, 1.9254, 3.2456}, 1e-3);
    ExpectNear(arcs[0].v2, {-3.3125, -4.1966, -0.38529}, 1e-3);
}

struct LambertCase {
    const char* name;
    Vector3d r1;
    Vector3d r2;
    double tof;
    int turns;
    size_t solutions;  // how many conics the geometry allows
};

TEST(Lambert, EverySolutionReachesTheSecondPositionAtTheGivenTime) {
    // The unit circle of mu = 1 has the period 2 pi.
    constexpr double pi = std::numbers::pi;
    const LambertCase cases[] = {
        {"a quarter turn, short way", {1, 0, 0}, {0, 0, 1}, 1.2, 0, 1},
        {"three quarters, long way", {1, 0, 0}, {0, 0, -1}, 5.0, 0, 1},
        {"to a larger orbit", {1, 0, 0}, {-1.5, 0.1, 0.9}, 4.0, 0, 1},
        {"one turn and a quarter", {1, 0, 0}, {0, 0, 1}, 2.0 * pi + pi / 2.0, 1, 3},
        {"too quick for a whole turn", {1, 0, 0}, {0, 0, 1}, 3.0, 1, 1},
    };
    const Vector3d pole(0, -1, 0);  // the tree's sense: +X toward +Z
    for (const LambertCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LambertArc> arcs = SolveLambert(c.r1, c.r2, c.tof, 1.0, pole, c.turns);
        EXPECT_EQ(arcs.size(), c.solutions);
        for (const LambertArc& arc : arcs) {
            const std::vector<Vector3d> path = PropagateArc(c.r1, arc.v1, c.tof, 1.0, 400, 0.001);
            ExpectNear(path.back(), c.r2, 1e-6);
            // Prograde about the pole.
            EXPECT_GT(glm::dot(glm::cross(c.r1, arc.v1), pole), 0.0);
        }
    }
    // The circle itself is one of the one-and-a-quarter-turn conics.
    bool circle = false;
    for (const LambertArc& arc : SolveLambert({1, 0, 0}, {0, 0, 1}, 2.0 * pi + pi / 2.0, 1.0, pole, 1)) {
        circle = circle || glm::length(arc.v1 - Vector3d(0, 0, 1)) < 1e-6;
    }
    EXPECT_TRUE(circle);
}

TEST(ParkerSpiral, FieldLinesWindAtTheSpiralAngleAndAlternateBySector) {
    ParkerModel model;
    const std::vector<FieldLine> lines = ParkerSpiral(model);
    ASSERT_EQ(lines.size(), 12u);
    // tan(psi) = Omega r / V at r = 1 AU: about 47 degrees for 400 km/s.
    const double omega = 2.0 * std::numbers::pi / (model.rotationPeriod * 86400.0);
    const double expected = std::atan(omega * 1.496e8 / model.windSpeed);
    EXPECT_NEAR(expected * 180.0 / std::numbers::pi, 46.9, 0.2);
    for (const FieldLine& line : lines) {
        SCOPED_TRACE("line from " + std::to_string(line.footLongitude));
        // The arrow at 1 AU: its angle to the radial direction.
        const Vector3d at = line.arrowAt[0];
        EXPECT_NEAR(glm::length(at), 1.0, 1e-9);
        const Vector3d radial = glm::normalize(at);
        const double cosine = std::fabs(glm::dot(line.arrowDir[0], radial));
        EXPECT_NEAR(std::acos(cosine), expected, 1e-4);
        // It trails behind the rotation (+X toward +Z): further out, the longitude is smaller.
        const Vector3d inner = line.points[10];
        const Vector3d outer = line.points[11];
        EXPECT_LT(std::atan2(outer.z, outer.x) - std::atan2(inner.z, inner.x), 0.0);
        // Four sectors of three lines: away, toward, away, toward.
        const int sector = static_cast<int>(line.footLongitude / 90.0);
        EXPECT_EQ(line.away, sector % 2 == 0);
        EXPECT_EQ(glm::dot(line.arrowDir[0], radial) > 0.0, line.away);
        EXPECT_DOUBLE_EQ(line.points.front().y, 0.0);  // in the ecliptic plane
    }
}

class Ionosphere : public ::testing::Test {
protected:
    IonosphereModel model;
    Site site = TransmitterSite(model);

    double MaxHeight(const std::vector<RayState>& ray) const {
        double top = 0.0;
        for (const RayState& s : ray) top = std::max(top, glm::length(s.x) - model.earthRadius);
        return top;
    }
};

TEST_F(Ionosphere, RaysKeepTheirDispersionRelationAndSnellsInvariant) {
    for (double elevation : {4.0, 24.0, 44.0, 64.0, 84.0}) {
        SCOPED_TRACE("elevation " + std::to_string(elevation));
        const std::vector<RayState> ray = TraceRay(model, elevation, 30.0);
        ASSERT_EQ(ray.size(), static_cast<size_t>(model.steps));
        // n r sin(zenith angle) = |x x p|: Snell's law in a spherically stratified medium.
        const double invariant = glm::length(glm::cross(ray.front().x, ray.front().p));
        EXPECT_NEAR(invariant, model.earthRadius * std::cos(elevation * std::numbers::pi / 180.0), 1e-9);
        for (const RayState& s : ray) {
            if (s.grounded) break;
            const double r = glm::length(s.x);
            EXPECT_NEAR(glm::dot(s.p, s.p), RefractiveIndexSquared(model, r), 1e-8);
            EXPECT_NEAR(glm::length(glm::cross(s.x, s.p)), invariant, 1e-6 * invariant);
        }
    }
}

TEST_F(Ionosphere, LowRaysAreTurnedBackBelowThePeakAndSteepOnesGoThrough) {
    // The flat-earth secant law: a ray is turned back when sin^2(elevation) < (foF2 / f)^2,
    // here below about 53 degrees.
    for (double elevation : {4.0, 24.0, 44.0}) {
        SCOPED_TRACE("elevation " + std::to_string(elevation));
        const std::vector<RayState> ray = TraceRay(model, elevation, 0.0);
        EXPECT_LT(MaxHeight(ray), model.peakHeight);
        EXPECT_GT(MaxHeight(ray), 150.0);
        const double height = glm::length(ray.back().x) - model.earthRadius;
        EXPECT_TRUE(ray.back().grounded || glm::dot(ray.back().p, ray.back().x) < 0.0)
            << "on its way down at the last step, " << height << " km up";
    }
    for (double elevation : {64.0, 84.0}) {
        SCOPED_TRACE("elevation " + std::to_string(elevation));
        const std::vector<RayState> ray = TraceRay(model, elevation, 0.0);
        EXPECT_GT(MaxHeight(ray), 1500.0);
        EXPECT_FALSE(ray.back().grounded);
    }
}

TEST_F(Ionosphere, BelowTheLayerTheWavefrontIsASphereAroundTheTransmitter) {
    // One step of 80 km of group path: below about 120 km the plasma is negligible (n = 1),
    // so the group path is the distance travelled.
    for (double elevation : {14.0, 44.0, 84.0}) {
        for (double azimuth : {0.0, 135.0, 270.0}) {
            const std::vector<RayState> ray = TraceRay(model, elevation, azimuth);
            EXPECT_NEAR(glm::distance(ray[1].x, site.position), model.groupPathStep, 1e-6);
        }
    }
}

TEST_F(Ionosphere, TheFilesReadCleanlyAndTheSurfaceFacesAwayFromTheTransmitter) {
    const IonosphereFiles files = TraceIonosphere(model);
    EXPECT_EQ(files.rayCount, model.elevations * model.azimuths);
    RaytraceProblems problems;
    const RayGrid grid = ReadRayFile(files.rays, model.steps, files.rayCount, 1.0f, problems);
    EXPECT_TRUE(problems.Empty());
    ASSERT_EQ(grid.RayCount(), files.rayCount);
    EXPECT_EQ(grid.RaysWithFirstPoint(), files.rayCount);
    const std::vector<int> triangles = ReadTriangleFile(files.triangles, grid.RayCount(), problems);
    EXPECT_TRUE(problems.Empty());
    EXPECT_EQ(triangles.size(), static_cast<size_t>(6 * (model.elevations - 1) * model.azimuths));

    // Step 6 (480 km of group path): every triangle's front face looks away from the
    // transmitter, by the frame's rule (c - a) x (b - a).
    const Engine::Vector3 origin(static_cast<float>(site.position.x), static_cast<float>(site.position.y),
                                 static_cast<float>(site.position.z));
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const Engine::Vector3 a = grid.At(6, triangles[t]);
        const Engine::Vector3 b = grid.At(6, triangles[t + 1]);
        const Engine::Vector3 c = grid.At(6, triangles[t + 2]);
        EXPECT_GT(glm::dot(glm::cross(c - a, b - a), (a + b + c) / 3.0f - origin), 0.0f) << "triangle " << t / 3;
    }
    // The first point is the transmitter: the file stores (x, -y, z) and the reader turns it back.
    const Engine::Vector3 first = grid.At(0, 0);
    EXPECT_NEAR(first.x, origin.x, 1e-3f);
    EXPECT_NEAR(first.y, origin.y, 1e-3f);
}

}  // namespace
