#include "app/astro/AstroUtils.h"

#include "app/astro/AstroBody.h"

#include <cmath>
#include <limits>

namespace Astro {

double AstroUtils::GravitationalParameter(const AstroBody& body) { return body.mass * GConstant; }

namespace {

// sin(x - d) and cos(x - d) from s = sin x and c = cos x, for |d| <= kTurnLimit, by the
// series of sin d and cos d (the terms left out are below 1e-21 there): the same values as
// the sine and cosine of x - d to within a unit or two in the last place, for a fraction of
// their cost.
constexpr double kTurnLimit = 0.25;

void TurnBack(double& s, double& c, double d) {
    const double d2 = d * d;
    double sinD = 0.0, cosD = 0.0;
    if (std::fabs(d) < 1e-2) {
        sinD = d * (1.0 + d2 * (-1.0 / 6.0 + d2 * (1.0 / 120.0 + d2 * (-1.0 / 5040.0))));
        cosD = 1.0 + d2 * (-0.5 + d2 * (1.0 / 24.0 + d2 * (-1.0 / 720.0 + d2 * (1.0 / 40320.0))));
    } else {
        const double d4 = d2 * d2;
        // Estrin's scheme: pairs of terms in d^2, joined by d^4 and d^8.
        // (The reciprocals are constants: multiplying by them costs no division.)
        const double s01 = 1.0 - d2 * (1.0 / 6.0), s23 = 1.0 / 120.0 - d2 * (1.0 / 5040.0);
        const double s45 = 1.0 / 362880.0 - d2 * (1.0 / 39916800.0), s6 = 1.0 / 6227020800.0;
        sinD = d * (s01 + d4 * s23 + d4 * d4 * (s45 + d4 * s6));
        const double c01 = 1.0 - d2 * 0.5, c23 = 1.0 / 24.0 - d2 * (1.0 / 720.0);
        const double c45 = 1.0 / 40320.0 - d2 * (1.0 / 3628800.0);
        const double c67 = 1.0 / 479001600.0 - d2 * (1.0 / 87178291200.0);
        cosD = c01 + d4 * c23 + d4 * d4 * (c45 + d4 * c67);
    }
    const double turnedS = s * cosD - c * sinD;
    c = c * cosD + s * sinD;
    s = turnedS;
}

// Newton's method on E - e sin E = M (see IntegrateKepler). With the sine and cosine wanted,
// each step after the first takes them from the step before, turned by that step's change
// where it is small enough (TurnBack), which saves a sincos per step.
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
    if constexpr (WithSineCosine) {
        double s = std::sin(E), c = std::cos(E);
        for (int i = 0; i < steps; ++i) {
            const double delta = (E - e * s - M) / (1.0 - e * c);
            E -= delta;
            if (std::fabs(delta) <= kTurnLimit) {
                TurnBack(s, c, delta);
            } else {
                s = std::sin(E);
                c = std::cos(E);
            }
            if (std::fabs(delta) < 1e-6) break;
        }
        sinE = s;
        cosE = c;
    } else {
        for (int i = 0; i < steps; ++i) {
            const double delta = (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
            E -= delta;
            if (std::fabs(delta) < 1e-6) break;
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
