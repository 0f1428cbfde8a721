#pragma once
// Constants and solvers of the astronomy arithmetic. Static members only.

#include "engine/base/DateTime.h"

namespace Astro {

struct AstroBody;

class AstroUtils {
public:
    AstroUtils() = delete;

    static constexpr double GConstant = 6.67408e-11;  // gravitational constant, m^3 kg^-1 s^-2
    static constexpr double MetersInAU = 1.496e11;    // metres per astronomical unit (this system's value)
    static constexpr double SecsPerDay = 86400.0;     // seconds per day (UTC days, no leap seconds)
    // 2000-01-01 12:00:00 UTC, the origin of every day count of the system.
    static constexpr Engine::DateTime J2000Epoch{2000, 1, 1, 12, 0, 0, Engine::DateTimeKind::Utc};

    // body.mass x GConstant, m^3 s^-2.
    static double GravitationalParameter(const AstroBody& body);

    // The eccentric anomaly E (radians) of Kepler's equation E - e sin E = M for a mean
    // anomaly M (radians, not reduced to one turn) and an eccentricity e, by Newton's method
    // started at E = M: at most n = trunc(4e + 2) steps, stopping once a step is below 1e-6.
    // M comes back unchanged when n < 1, when 4e + 2 is not finite (also a NaN e) and when it
    // does not fit an int. The step cap is meant for ellipses (e < 1: at most 5 steps).
    static double IntegrateKepler(double meanAnomaly, double eccentricity);
    // The same solve, also giving sin E and cos E (to within a few units in the last place),
    // for callers that need them: each step's sine and cosine come from the step before,
    // turned by that step where it is small, and E agrees with IntegrateKepler's to within
    // rounding.
    static double SolveKepler(double meanAnomaly, double eccentricity, double& sinE, double& cosE);

    // The mean anomaly (radians) of an eccentric anomaly (radians): E - e sin E for e < 1,
    // e sinh E - E for e > 1, and Barker's (D + D^3/3) / 2 with D = tan(E/2) for e = 1.
    static double EccentricAnomalyToMeanAnomaly(double eccentricAnomaly, double eccentricity);
};

}  // namespace Astro
