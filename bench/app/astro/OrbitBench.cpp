// One orbit position per call: ours (OrbitPositionAtTime) beside libnova's
// ln_get_ell_helio_rect_posn on the same elements, side by side in one run. Goal: ours at
// most 0.07 of libnova's time per position.

#include "app/astro/AstroOrbit.h"
#include "app/astro/AstroUtils.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#if SOLAR_HAVE_LIBNOVA
#include <libnova/elliptic_motion.h>
#endif

namespace {

// Mars-like elements around the Sun, epoch J2000.
struct Elements {
    Astro::AstroOrbit orbit;
    Astro::AstroBody sun;

    Elements() {
        orbit.eccentricity = 0.0934;
        orbit.inclination = 1.85;
        orbit.ascendingNode = 49.56;
        orbit.argPeriapsis = 286.5;
        orbit.meanAnomaly = 19.41;
        orbit.semiMajorAxis = 1.5237;
        orbit.epoch = 0.0;
        sun.mass = 1.989e30;
    }
};

void BM_OrbitPositionAtTime(benchmark::State& state) {
    const Elements e;
    double t = 8000.0;
    for (auto _ : state) {
        const Engine::Vector3d p = e.orbit.OrbitPositionAtTime(e.sun, Astro::AstroTime(t));
        benchmark::DoNotOptimize(p);
        t += 0.37;
    }
}
BENCHMARK(BM_OrbitPositionAtTime);

#if SOLAR_HAVE_LIBNOVA
void BM_LibnovaHelioRectPosn(benchmark::State& state) {
    const Elements e;
    // The same orbit in libnova's terms: mean motion in degrees per day and the Julian day
    // of the last perihelion passage.
    const double a = e.orbit.semiMajorAxis * Astro::AstroUtils::MetersInAU;
    const double n = std::sqrt(Astro::AstroUtils::GConstant * e.sun.mass / (a * a * a)) * 86400.0 * 180.0 /
                     std::numbers::pi;
    ln_ell_orbit orbit{e.orbit.semiMajorAxis, e.orbit.eccentricity, e.orbit.inclination, e.orbit.argPeriapsis,
                       e.orbit.ascendingNode, n, 2451545.0 + e.orbit.epoch - e.orbit.meanAnomaly / n};
    double jd = 2451545.0 + 8000.0;
    ln_rect_posn p{};
    for (auto _ : state) {
        ln_get_ell_helio_rect_posn(&orbit, jd, &p);
        benchmark::DoNotOptimize(p);
        jd += 0.37;
    }
}
BENCHMARK(BM_LibnovaHelioRectPosn);
#endif

}  // namespace
