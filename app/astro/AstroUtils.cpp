#include "app/astro/AstroUtils.h"

#include "app/astro/AstroBody.h"

#include <cmath>
#include <limits>

namespace Astro {

double AstroUtils::GravitationalParameter(const AstroBody& body) { return body.mass * GConstant; }

namespace {

// Newton's method on E - e sin E = M (see IntegrateKepler). With the sine and cosine wanted,
// they come from the last step's values turned by the step, which saves one sincos.
template <bool WithSineCosine>
double Newton(double M, double e, double& sinE, double& cosE) {
    const double cap = 4.0 * e + 2.0;
    // Written so that NaN, infinities and caps beyond an int all take the early way out.
    if (!(cap >= 1.0) || !(cap < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)) {
        if constexpr (WithSineCosine) {
            sinE = std::sin(M);
            cosE = std::cos(M);
        }
        return M;
    }
    const int steps = static_cast<int>(cap);
    double E = M;
    double s = 0.0, c = 1.0, delta = 0.0;
    for (int i = 0; i < steps; ++i) {
        s = std::sin(E);
        c = std::cos(E);
        delta = (E - e * s - M) / (1.0 - e * c);
        E -= delta;
        if (std::fabs(delta) < 1e-6) break;
    }
    if constexpr (WithSineCosine) {
        if (std::fabs(delta) < 1e-2) {
            // sin(E - d) and cos(E - d) by their series in d; the terms left out are below
            // 1e-22 for |d| < 0.01.
            const double d2 = delta * delta;
            const double sinD = delta * (1.0 + d2 * (-1.0 / 6.0 + d2 * (1.0 / 120.0 + d2 * (-1.0 / 5040.0))));
            const double cosD =
                1.0 + d2 * (-0.5 + d2 * (1.0 / 24.0 + d2 * (-1.0 / 720.0 + d2 * (1.0 / 40320.0))));
            sinE = s * cosD - c * sinD;
            cosE = c * cosD + s * sinD;
        } else {
            sinE = std::sin(E);
            cosE = std::cos(E);
        }
    }
    return E;
}

}  // namespace

double AstroUtils::IntegrateKepler(double meanAnomaly, double eccentricity) {
    double unusedSin = 0.0, unusedCos = 0.0;
    return Newton<false>(meanAnomaly, eccentricity, unusedSin, unusedCos);
}

double AstroUtils::SolveKepler(double meanAnomaly, double eccentricity, double& sinE, double& cosE) {
    return Newton<true>(meanAnomaly, eccentricity, sinE, cosE);
}

double AstroUtils::EccentricAnomalyToMeanAnomaly(double eccentricAnomaly, double eccentricity) {
    if (eccentricity < 1.0) return eccentricAnomaly - eccentricity * std::sin(eccentricAnomaly);
    if (eccentricity > 1.0) return eccentricity * std::sinh(eccentricAnomaly) - eccentricAnomaly;
    const double D = std::tan(eccentricAnomaly / 2.0);
    return (D + D * D * D / 3.0) / 2.0;
}

}  // namespace Astro
