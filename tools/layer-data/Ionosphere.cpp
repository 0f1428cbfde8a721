/*
 * Traces radio rays from a transmitter on a spherical Earth through a single ionospheric layer and
 * writes them as text, with a triangle mesh that joins neighbouring rays. One ray is launched per
 * pair of elevation and azimuth, and each is integrated step by step through the refraction of the
 * layer. All rays hold the same number of points, so a triangle of ray numbers fits the wavefront
 * at any step. The model is only read, and the ray order, azimuth within elevation, must be the
 * same in both texts.
 */
#include "Ionosphere.h"

#include "engine/core/Math.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace LayerData {

namespace {

using Engine::Vector3d;

constexpr double kDegrees = std::numbers::pi / 180.0;

// X and dX/dh of the Chapman layer at height h (km).
void Plasma(const IonosphereModel& m, double h, double& x, double& dxdh) {
    // At the peak z = 0, the exponential is 1 and x is ratio squared, with no slope. One scale
    // height below it, z = -1 and x is about 0.70 of that. The slope is positive below the peak
    // and negative above.
    const double z = (h - m.peakHeight) / m.scaleHeight;
    const double ratio = m.criticalFrequency / m.frequency;
    x = ratio * ratio * std::exp(0.5 * (1.0 - z - std::exp(-z)));
    dxdh = x * 0.5 * (std::exp(-z) - 1.0) / m.scaleHeight;
}

// d(state)/dtau for state (x, p): (p, 1/2 grad n^2) with grad n^2 = -dX/dh r-hat.
void Derivative(const IonosphereModel& m, const Vector3d& x, const Vector3d& p, Vector3d& dx, Vector3d& dp) {
    // The layer depends on height alone, so the bending is purely radial: towards the ground below
    // the peak, outwards above it. Since p has the length n, tau advances by ds / n, which is the
    // group path.
    const double r = glm::length(x);
    double plasma = 0.0;
    double slope = 0.0;
    Plasma(m, r - m.earthRadius, plasma, slope);
    dx = p;
    dp = -0.5 * slope * (x / r);
}

void AppendNumber(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    // A small negative value such as -0.0004 rounds to "-0.000"; dropping the sign gives zero one
    // spelling in the files.
    if (text == "-0.000") text = "0.000";
    out.append(text);
}

}  // namespace

Site TransmitterSite(const IonosphereModel& m) {
    const double lat = m.latitude * kDegrees;
    const double lon = m.longitude * kDegrees;
    Site site;
    site.up = Vector3d(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    // This is the derivative of up by latitude, so it stays a unit vector at right angles to up
    // even at a pole. At latitude and longitude zero, up is +x, north is +y and east comes out as
    // -z.
    site.north = Vector3d(-std::sin(lat) * std::cos(lon), std::cos(lat), -std::sin(lat) * std::sin(lon));
    site.east = glm::normalize(glm::cross(site.north, site.up));
    site.position = site.up * m.earthRadius;
    return site;
}

// r is measured from the Earth's centre, not from the ground. The result is left squared because
// it can be negative: a critical frequency 1.2 times the wave's gives 1 - 1.44 = -0.44 at the
// peak.
double RefractiveIndexSquared(const IonosphereModel& m, double r) {
    double x = 0.0;
    double slope = 0.0;
    Plasma(m, r - m.earthRadius, x, slope);
    return 1.0 - x;
}

// Gives m.steps states, the launch included, spaced groupPathStep apart. Azimuth turns from north
// towards site.east.
std::vector<RayState> TraceRay(const IonosphereModel& m, double elevationDegrees, double azimuthDegrees) {
    const Site site = TransmitterSite(m);
    const double elevation = elevationDegrees * kDegrees;
    const double azimuth = azimuthDegrees * kDegrees;
    RayState state;
    state.x = site.position;
    // n = 1 at the ground: |p| = 1.
    state.p = std::cos(elevation) * (std::cos(azimuth) * site.north + std::sin(azimuth) * site.east) +
              std::sin(elevation) * site.up;
    // The step is adjusted so that a whole number of them fills the output interval: 10 with a
    // wanted step of 3 gives 3 sub-steps of 3.33. The ratio must round to at least 1, as it
    // divides the next line.
    const int subSteps = static_cast<int>(std::lround(m.groupPathStep / m.integrationStep));
    const double h = m.groupPathStep / subSteps;
    std::vector<RayState> out{state};
    for (int k = 1; k < m.steps; ++k) {
        for (int s = 0; s < subSteps && !state.grounded; ++s) {
            // These are references into state, so state may change only once all four slopes are
            // taken.
            const Vector3d& x = state.x;
            const Vector3d& p = state.p;
            Vector3d dx1, dp1, dx2, dp2, dx3, dp3, dx4, dp4;
            Derivative(m, x, p, dx1, dp1);
            Derivative(m, x + 0.5 * h * dx1, p + 0.5 * h * dp1, dx2, dp2);
            Derivative(m, x + 0.5 * h * dx2, p + 0.5 * h * dp2, dx3, dp3);
            Derivative(m, x + h * dx3, p + h * dp3, dx4, dp4);
            const Vector3d next = x + h / 6.0 * (dx1 + 2.0 * dx2 + 2.0 * dx3 + dx4);
            state.p += h / 6.0 * (dp1 + 2.0 * dp2 + 2.0 * dp3 + dp4);
            // Being below the surface is not enough: the ray must also be heading down, so
            // rounding at the launch point does not end a ray that is on its way up.
            if (glm::length(next) < m.earthRadius && glm::dot(state.p, next) < 0.0) {
                state.x = glm::normalize(next) * m.earthRadius;
                state.grounded = true;
            } else {
                state.x = next;
            }
        }
        // A grounded ray repeats its landing point for the remaining steps, which keeps all rays
        // equally long.
        out.push_back(state);
    }
    return out;
}

IonosphereFiles TraceIonosphere(const IonosphereModel& m) {
    const Site site = TransmitterSite(m);
    const int rays = m.elevations * m.azimuths;
    // points[ray][step]: the model's own frame (y not yet negated).
    std::vector<std::vector<Vector3d>> points(static_cast<size_t>(rays));
    for (int e = 0; e < m.elevations; ++e) {
        for (int a = 0; a < m.azimuths; ++a) {
            auto& out = points[static_cast<size_t>(e * m.azimuths + a)];
            for (const RayState& state : TraceRay(m, m.firstElevation + e * m.elevationStep, 360.0 * a / m.azimuths)) {
                out.push_back(state.x);
            }
        }
    }

    IonosphereFiles files;
    files.rayCount = rays;
    for (int e = 0; e < m.elevations; ++e) {
        for (int a = 0; a < m.azimuths; ++a) {
            const auto& ray = points[static_cast<size_t>(e * m.azimuths + a)];
            files.rays += "#";
            AppendNumber(files.rays, m.firstElevation + e * m.elevationStep);
            files.rays += " ";
            AppendNumber(files.rays, 360.0 * a / m.azimuths);
            files.rays += "\n";
            for (const Vector3d& q : ray) {
                AppendNumber(files.rays, q.x);
                files.rays += " ";
                // Only the written text has y negated; points keeps the model's sign for the
                // winding test below.
                AppendNumber(files.rays, -q.y);
                files.rays += " ";
                AppendNumber(files.rays, q.z);
                files.rays += "\n";
            }
        }
    }

    // Two triangles per cell of the launch grid (elevation rows, azimuth columns that wrap
    // around), wound so that their front faces look away from the transmitter while the
    // wavefront is a dome (a few steps out). The winding rule of the app's frame: the front
    // face of (a, b, c) looks along (c - a) x (b - a).
    auto index = [&](int e, int a) { return e * m.azimuths + (a % m.azimuths); };
    // A short trace has fewer than seven points, so the probe falls back to its last one. The
    // sample triangle uses the middle elevation row and the next, which needs at least three
    // elevations.
    const int probe = std::min(6, m.steps - 1);
    const Vector3d qa = points[static_cast<size_t>(index(m.elevations / 2, 0))][static_cast<size_t>(probe)];
    const Vector3d qb = points[static_cast<size_t>(index(m.elevations / 2, 1))][static_cast<size_t>(probe)];
    const Vector3d qc = points[static_cast<size_t>(index(m.elevations / 2 + 1, 0))][static_cast<size_t>(probe)];
    // One sample triangle decides the winding of the whole mesh, as all cells are built in the
    // same pattern.
    const bool flip = glm::dot(glm::cross(qc - qa, qb - qa), (qa + qb + qc) / 3.0 - site.position) < 0.0;
    // Elevation does not wrap, so the last row only closes the cells below it. With 4 azimuths,
    // the cell at e = 0, a = 3 has corners 3, 0, 7 and 4 and gives 3 0 7 and 0 4 7, or 3 7 0 and 0
    // 7 4 when flipped.
    for (int e = 0; e + 1 < m.elevations; ++e) {
        for (int a = 0; a < m.azimuths; ++a) {
            const int i0 = index(e, a);
            const int i1 = index(e, a + 1);
            const int i2 = index(e + 1, a);
            const int i3 = index(e + 1, a + 1);
            const int tri[6] = {i0, i1, i2, i1, i3, i2};
            for (int t = 0; t < 6; t += 3) {
                const int x0 = tri[t];
                const int x1 = flip ? tri[t + 2] : tri[t + 1];
                const int x2 = flip ? tri[t + 1] : tri[t + 2];
                files.triangles += std::to_string(x0) + " " + std::to_string(x1) + " " + std::to_string(x2) + "\n";
            }
        }
    }
    return files;
}

}  // namespace LayerData
