#include "app/astro/AstroOrbit.h"

#include "app/astro/AstroUtils.h"

#include "engine/assets/Reflect.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Astro {

namespace {

constexpr double kDeg2Rad = std::numbers::pi / 180.0;
// 2 pi as a double and the part of it that the double leaves out.
constexpr double kTwoPiHigh = 6.283185307179586232;
constexpr double kTwoPiLow = 2.4492935982947064e-16;
constexpr double kInvTwoPi = 1.0 / kTwoPiHigh;

bool IsFinite(const Engine::Vector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

void AstroOrbit::Reflect(Engine::TypeBuilder<AstroOrbit>& type) {
    type.Field("eccentricity", &AstroOrbit::eccentricity)
        .Field("inclination", &AstroOrbit::inclination)
        .Field("ascendingNode", &AstroOrbit::ascendingNode)
        .Field("argPeriapsis", &AstroOrbit::argPeriapsis)
        .Field("meanAnomaly", &AstroOrbit::meanAnomaly)
        .Field("semiMajorAxis", &AstroOrbit::semiMajorAxis)
        .Field("epoch", &AstroOrbit::epoch);
}

ENGINE_REGISTER_TYPE(AstroOrbit);

Engine::Vector3d AstroOrbit::OrbitPositionAtTime(const AstroBody& barycenter, const AstroTime& time) const {
    return OrbitPositionAtMeanAnomaly(MeanAnomalyAtTime(barycenter, time));
}

double AstroOrbit::MeanAnomalyAtTime(const AstroBody& barycenter, const AstroTime& time) const {
    const double a = semiMajorAxis * AstroUtils::MetersInAU;
    const double meanMotion = std::sqrt(AstroUtils::GConstant * barycenter.mass / (a * a * a));  // rad/s
    return (time.t - epoch) * AstroUtils::SecsPerDay * meanMotion + meanAnomaly * kDeg2Rad;
}

Engine::Vector3d AstroOrbit::OrbitPositionAtMeanAnomaly(double M) const {
    if (semiMajorAxis * AstroUtils::MetersInAU == 0.0) return {0.0, 0.0, 0.0};

    // e >= 1 (also +inf) is placed as the near-parabolic ellipse; the step cap then stays at 5
    // and sqrt(1 - e^2) real.
    const double e = eccentricity >= 1.0 ? MaxEccentricity : eccentricity;
    // Only sin E and cos E are used, so the solve runs on M reduced to one turn (2 pi in two
    // parts keeps the reduction exact to rounding for any realistic day count): the same
    // position to within rounding, and the sines of small arguments are cheaper.
    double reduced = M;
    if (std::fabs(M) > kTwoPiHigh && std::fabs(M) < 1e15) {
        const auto turns = static_cast<double>(static_cast<int64_t>(M * kInvTwoPi + (M >= 0.0 ? 0.5 : -0.5)));
        reduced = (M - turns * kTwoPiHigh) - turns * kTwoPiLow;
    }
    double sinE = 0.0, cosE = 1.0;
    AstroUtils::SolveKepler(reduced, e, sinE, cosE);

    // In the orbital plane. Worked in AU throughout: the same as metres divided by
    // MetersInAU at the end, to within rounding.
    const double a = semiMajorAxis;
    const double x = a * (cosE - e);
    const double y = a * sinE * std::sqrt(1.0 - e * e);

    // P = cos w x - sin w y and Q = sin w x + cos w y, then x = cos node cos i P - sin node Q,
    // y = sin i P, z = cos node Q + sin node cos i P: the coefficients of x and y are the
    // orientation's two vectors.
    const Orientation& o = OrientationNow();
    const Engine::Vector3d position = x * o.alongPeriapsis + y * o.aheadOfPeriapsis;
    if (!IsFinite(position)) return {0.0, 0.0, 0.0};
    return position;
}

const AstroOrbit::Orientation& AstroOrbit::OrientationNow() const {
    if (SameBits(orientation.argPeriapsis, argPeriapsis) && SameBits(orientation.inclination, inclination) &&
        SameBits(orientation.ascendingNode, ascendingNode)) {
        return orientation;
    }
    const double w = argPeriapsis * kDeg2Rad;
    const double i = inclination * kDeg2Rad;
    const double node = ascendingNode * kDeg2Rad;
    const double cosW = std::cos(w), sinW = std::sin(w);
    const double cosI = std::cos(i), sinI = std::sin(i);
    const double cosN = std::cos(node), sinN = std::sin(node);
    orientation.argPeriapsis = argPeriapsis;
    orientation.inclination = inclination;
    orientation.ascendingNode = ascendingNode;
    orientation.alongPeriapsis = {cosN * cosI * cosW - sinN * sinW, sinI * cosW, cosN * sinW + sinN * cosI * cosW};
    orientation.aheadOfPeriapsis = {-cosN * cosI * sinW - sinN * cosW, -sinI * sinW, cosN * cosW - sinN * cosI * sinW};
    return orientation;
}

double AstroOrbit::OrbitPeriod(const AstroBody& barycenter) const {
    const double a = semiMajorAxis * AstroUtils::MetersInAU;
    return 2.0 * std::numbers::pi * std::sqrt(a * a * a / (AstroUtils::GConstant * barycenter.mass)) /
           AstroUtils::SecsPerDay;
}

}  // namespace Astro
