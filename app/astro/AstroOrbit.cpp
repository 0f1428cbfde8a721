#include "app/astro/AstroOrbit.h"

#include "app/astro/AstroUtils.h"

#include <cmath>
#include <numbers>

namespace Astro {

namespace {

constexpr double kDeg2Rad = std::numbers::pi / 180.0;

bool IsFinite(const Engine::Vector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Engine::Vector3d AstroOrbit::OrbitPositionAtTime(const AstroBody& barycenter, const AstroTime& time) const {
    return OrbitPositionAtMeanAnomaly(MeanAnomalyAtTime(barycenter, time));
}

double AstroOrbit::MeanAnomalyAtTime(const AstroBody& barycenter, const AstroTime& time) const {
    const double a = semiMajorAxis * AstroUtils::MetersInAU;
    const double meanMotion = std::sqrt(AstroUtils::GConstant * barycenter.mass / (a * a * a));  // rad/s
    return (time.t - epoch) * AstroUtils::SecsPerDay * meanMotion + meanAnomaly * kDeg2Rad;
}

Engine::Vector3d AstroOrbit::OrbitPositionAtMeanAnomaly(double M) const {
    const double a = semiMajorAxis * AstroUtils::MetersInAU;
    if (a == 0.0) return {0.0, 0.0, 0.0};

    // e >= 1 (also +inf) is placed as the near-parabolic ellipse; the step cap then stays at 5
    // and sqrt(1 - e^2) real.
    const double e = eccentricity >= 1.0 ? MaxEccentricity : eccentricity;
    const double E = AstroUtils::IntegrateKepler(M, e);

    // In the orbital plane, metres.
    const double x = a * (std::cos(E) - e);
    const double y = a * std::sin(E) * std::sqrt(1.0 - e * e);

    const double w = argPeriapsis * kDeg2Rad;
    const double i = inclination * kDeg2Rad;
    const double node = ascendingNode * kDeg2Rad;
    const double cosW = std::cos(w), sinW = std::sin(w);
    const double cosI = std::cos(i), sinI = std::sin(i);
    const double cosN = std::cos(node), sinN = std::sin(node);

    const double P = cosW * x - sinW * y;
    const double Q = sinW * x + cosW * y;

    const Engine::Vector3d position{(cosN * cosI * P - sinN * Q) / AstroUtils::MetersInAU,
                                    (sinI * P) / AstroUtils::MetersInAU,
                                    (cosN * Q + sinN * cosI * P) / AstroUtils::MetersInAU};
    if (!IsFinite(position)) return {0.0, 0.0, 0.0};
    return position;
}

double AstroOrbit::OrbitPeriod(const AstroBody& barycenter) const {
    const double a = semiMajorAxis * AstroUtils::MetersInAU;
    return 2.0 * std::numbers::pi * std::sqrt(a * a * a / (AstroUtils::GConstant * barycenter.mass)) /
           AstroUtils::SecsPerDay;
}

}  // namespace Astro
