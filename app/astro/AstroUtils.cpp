#include "app/astro/AstroUtils.h"

#include "app/astro/AstroBody.h"

#include <cmath>
#include <limits>

namespace Astro {

double AstroUtils::GravitationalParameter(const AstroBody& body) { return body.mass * GConstant; }

double AstroUtils::IntegrateKepler(double meanAnomaly, double eccentricity) {
    const double cap = 4.0 * eccentricity + 2.0;
    // Written so that NaN, infinities and caps beyond an int all take the early way out.
    if (!(cap >= 1.0) || !(cap < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)) return meanAnomaly;
    const int steps = static_cast<int>(cap);
    double E = meanAnomaly;
    for (int i = 0; i < steps; ++i) {
        const double delta = (E - eccentricity * std::sin(E) - meanAnomaly) / (1.0 - eccentricity * std::cos(E));
        E -= delta;
        if (std::fabs(delta) < 1e-6) break;
    }
    return E;
}

double AstroUtils::EccentricAnomalyToMeanAnomaly(double eccentricAnomaly, double eccentricity) {
    if (eccentricity < 1.0) return eccentricAnomaly - eccentricity * std::sin(eccentricAnomaly);
    if (eccentricity > 1.0) return eccentricity * std::sinh(eccentricAnomaly) - eccentricAnomaly;
    const double D = std::tan(eccentricAnomaly / 2.0);
    return (D + D * D * D / 3.0) / 2.0;
}

}  // namespace Astro
