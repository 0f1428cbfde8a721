#pragma once
// The Keplerian elements of an orbit around a parent body (scene data, set in the editor).
//
// Positions are in astronomical units relative to the parent, in the Y-up frame: an orbit of
// zero inclination lies in the X-Z plane, angles counted from +X toward +Z. Times are
// AstroTime day counts (days since J2000, UTC).
//
// The orientation (the sines and cosines of argPeriapsis, inclination and ascendingNode) is
// kept from the last position asked for and computed again as soon as one of the three
// angles differs, so a change of any field takes effect at the next call. The mean motion is
// computed on every call.

#include "app/astro/AstroBody.h"
#include "app/astro/AstroTime.h"

#include "engine/core/Math.h"

#include <limits>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Astro {

struct AstroOrbit {
    double eccentricity = 0.0;   // e
    double inclination = 0.0;    // i, degrees
    double ascendingNode = 0.0;  // longitude of the ascending node, degrees
    double argPeriapsis = 0.0;   // argument of periapsis, degrees
    double meanAnomaly = 0.0;    // mean anomaly at epoch, degrees
    double semiMajorAxis = 0.0;  // a, AU
    double epoch = 0.0;          // days since J2000 (AstroTime::t scale)

    // Open orbits are not modelled: an eccentricity of 1 or more is solved and placed as the
    // near-parabolic ellipse of MaxEccentricity with the same semi-major axis.
    static constexpr double MaxEccentricity = 0.999;

    // The position (AU, Y-up, relative to the parent) at an instant; only barycenter.mass is
    // read. Elements that give no finite position (NaN or infinite values, a non-positive
    // mass with time away from the epoch) give the origin.
    Engine::Vector3d OrbitPositionAtTime(const AstroBody& barycenter, const AstroTime& time) const;
    // The mean anomaly (radians, not reduced to one turn) at an instant:
    // (t - epoch) x 86,400 x sqrt(G m / a^3) + meanAnomaly in radians, a in metres.
    double MeanAnomalyAtTime(const AstroBody& barycenter, const AstroTime& time) const;
    // The position (AU, Y-up, relative to the parent) at a mean anomaly (radians). The
    // inclination tilts the in-plane component along the line of nodes (P) toward +Y; the
    // perpendicular in-plane component (Q) stays in the X-Z plane. A semi-major axis of
    // exactly 0 gives the origin without solving.
    Engine::Vector3d OrbitPositionAtMeanAnomaly(double M) const;
    // The orbital period in days: 2 pi sqrt(a^3 / (G m)) / 86,400, a in metres.
    double OrbitPeriod(const AstroBody& barycenter) const;

    // Stored fields, in the order above.
    static void Reflect(Engine::TypeBuilder<AstroOrbit>& type);

private:
    // The orientation's part of the position (unit vectors along the periapsis and 90
    // degrees ahead of it, AU per AU, Y-up) for the three angles it was computed from. A
    // call whose argPeriapsis, inclination or ascendingNode differs from those (bit for bit)
    // computes it again, so a change of the fields takes effect at once; it is run-time
    // state only, never stored.
    struct Orientation {
        static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
        double argPeriapsis = kUnset, inclination = kUnset, ascendingNode = kUnset;  // degrees
        Engine::Vector3d alongPeriapsis{kUnset};
        Engine::Vector3d aheadOfPeriapsis{kUnset};
    };
    const Orientation& OrientationNow() const;

    mutable Orientation orientation;
};

}  // namespace Astro
