/*
 * Finds the orbits that join two positions in a given time, and steps a state along its orbit. The
 * search turns the problem into one unknown, psi: positive for an ellipse, zero for a parabola,
 * negative for a hyperbola. The geometry of the two positions gives a time of flight for any psi,
 * bisection inverts that on stretches where the time only rises or only falls, and the psi found
 * is turned into the two end velocities. Propagation shares nothing with the search: it integrates
 * the pull of the central body numerically.
 */
#include "Conics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace LayerData {

namespace {

using Engine::Vector3d;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The Stumpff functions c2 and c3 of psi.
void Stumpff(double psi, double& c2, double& c3) {
    // Near zero both closed forms become 0/0, so a narrow band around it uses their limits, 1/2
    // and 1/6.
    if (psi > 1e-8) {
        const double s = std::sqrt(psi);
        c2 = (1.0 - std::cos(s)) / psi;
        c3 = (s - std::sin(s)) / (s * s * s);
    } else if (psi < -1e-8) {
        const double s = std::sqrt(-psi);
        c2 = (std::cosh(s) - 1.0) / -psi;
        c3 = (std::sinh(s) - s) / (s * s * s);
    } else {
        c2 = 0.5;
        c3 = 1.0 / 6.0;
    }
}

// What stays fixed during one search. The sign of a carries the way round: with r1 = r2 = 1, a
// quarter turn gives a = 1 and three quarters give a = -1.
struct Geometry {
    double r1 = 0.0;
    double r2 = 0.0;
    double a = 0.0;  // A = sin(dnu) sqrt(r1 r2 / (1 - cos dnu))
    double mu = 1.0;

    double Y(double psi) const {
        double c2 = 0.0;
        double c3 = 0.0;
        Stumpff(psi, c2, c3);
        return r1 + r2 + a * (psi * c3 - 1.0) / std::sqrt(c2);
    }
    // The time of flight for psi; NaN where y is negative (no conic).
    double Tof(double psi) const {
        double c2 = 0.0;
        double c3 = 0.0;
        Stumpff(psi, c2, c3);
        const double y = r1 + r2 + a * (psi * c3 - 1.0) / std::sqrt(c2);
        // y falls below zero only when a is positive and psi is far enough down, and chi would
        // then be the root of a negative number.
        if (y < 0.0) return std::nan("");
        const double chi = std::sqrt(y / c2);
        return (chi * chi * chi * c3 + a * std::sqrt(y)) / std::sqrt(mu);
    }
};

// psi in [lo, hi] with Tof(psi) = tof, Tof increasing (rising) or decreasing over it;
// NaN (y < 0) counts as too short, which is where it happens.
bool Bisect(const Geometry& g, double lo, double hi, double tof, bool rising, double& psi) {
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        const double t = g.Tof(mid);
        // With either value of rising, NaN ends up raising lo, since the valid psi lie above the
        // invalid ones.
        const bool tooShort = std::isnan(t) ? rising : t < tof;
        if (tooShort == rising) {
            lo = mid;
        } else {
            hi = mid;
        }
        if (hi - lo < 1e-13 * std::max(1.0, std::fabs(mid))) break;
    }
    psi = 0.5 * (lo + hi);
    const double t = g.Tof(psi);
    // When tof lies outside what the bracket can reach, the loop still closes in on one end; this
    // comparison is what rejects that false root.
    return std::isfinite(t) && std::fabs(t - tof) < 1e-6 * std::max(1.0, tof);
}

// Uses r2 = f r1 + g v1, solved for v1; the identity f gdot - fdot g = 1 then gives v2 without
// fdot. gg is a divisor, so a must not be zero, which SolveLambert checks first.
LambertArc Velocities(const Geometry& g, const Vector3d& r1, const Vector3d& r2, double psi) {
    const double y = g.Y(psi);
    const double f = 1.0 - y / g.r1;
    const double gg = g.a * std::sqrt(y / g.mu);
    const double gdot = 1.0 - y / g.r2;
    LambertArc arc;
    arc.v1 = (r2 - f * r1) / gg;
    arc.v2 = (gdot * r2 - r1) / gg;
    return arc;
}

}  // namespace

// Both positions must have a length above zero and mu must be positive. Arcs come in order of
// whole turns, and within one count the lower psi comes first.
std::vector<LambertArc> SolveLambert(const Vector3d& r1, const Vector3d& r2, double tof, double mu,
                                     const Vector3d& pole, int maxRevolutions) {
    std::vector<LambertArc> arcs;
    Geometry g;
    g.r1 = glm::length(r1);
    g.r2 = glm::length(r2);
    g.mu = mu;
    // Rounding can carry the cosine just past 1 for parallel vectors, and acos would then return
    // NaN.
    const double cosDnu = std::clamp(glm::dot(r1, r2) / (g.r1 * g.r2), -1.0, 1.0);
    double dnu = std::acos(cosDnu);
    // acos knows only angles up to half a turn; a cross product against the pole means the motion
    // takes the long way, so 90 degrees becomes 270.
    if (glm::dot(glm::cross(r1, r2), pole) < 0.0) dnu = kTwoPi - dnu;
    if (std::fabs(1.0 - cosDnu) < 1e-14) return arcs;  // the same direction: no plane
    g.a = std::sin(dnu) * std::sqrt(g.r1 * g.r2 / (1.0 - cosDnu));
    if (std::fabs(g.a) < 1e-12) return arcs;  // half a turn: the plane is undefined

    // No whole turn: the time of flight rises with psi up to 4 pi^2.
    {
        double lo = -4.0 * kTwoPi * kTwoPi;
        // c2 is zero at 4 pi^2 and the time of flight grows without bound there, so the bracket
        // stops just short. A hyperbola so fast that its psi is below lo gives no arc.
        const double hi = kTwoPi * kTwoPi * (1.0 - 1e-9);
        double psi = 0.0;
        if (Bisect(g, lo, hi, tof, true, psi)) {
            LambertArc arc = Velocities(g, r1, r2, psi);
            arcs.push_back(arc);
        }
    }
    // n whole turns: psi between (2 pi n)^2 and (2 pi (n + 1))^2, where the time of flight
    // falls to a minimum and rises again.
    for (int n = 1; n <= maxRevolutions; ++n) {
        // For n = 1 psi runs from about 39.5 to 157.9, pulled in slightly because c2 vanishes at
        // both ends.
        double lo = std::pow(kTwoPi * n, 2) * (1.0 + 1e-9);
        double hi = std::pow(kTwoPi * (n + 1), 2) * (1.0 - 1e-9);
        // Golden-section search for the minimum time of flight.
        const double phi = (std::sqrt(5.0) - 1.0) / 2.0;
        double a = lo;
        double b = hi;
        auto tofAt = [&](double psi) {
            const double t = g.Tof(psi);
            return std::isnan(t) ? 1e300 : t;
        };
        double c = b - phi * (b - a);
        double d = a + phi * (b - a);
        for (int i = 0; i < 200; ++i) {
            if (tofAt(c) < tofAt(d)) {
                b = d;
            } else {
                a = c;
            }
            c = b - phi * (b - a);
            d = a + phi * (b - a);
        }
        const double psiMin = 0.5 * (a + b);
        // A flight no longer than the minimum has no solution with n turns. Otherwise tof is met
        // once on each side of psiMin, and Bisect needs the two sides apart because each is
        // monotonic.
        if (!(tofAt(psiMin) < tof)) continue;
        double psi = 0.0;
        if (Bisect(g, lo, psiMin, tof, false, psi)) {
            LambertArc arc = Velocities(g, r1, r2, psi);
            arc.revolutions = n;
            arcs.push_back(arc);
        }
        if (Bisect(g, psiMin, hi, tof, true, psi)) {
            LambertArc arc = Velocities(g, r1, r2, psi);
            arc.revolutions = n;
            arc.highBranch = true;
            arcs.push_back(arc);
        }
    }
    return arcs;
}

std::vector<Vector3d> PropagateArc(const Vector3d& r, const Vector3d& v, double days, double mu, int samples,
                                   double maxStep) {
    auto accel = [mu](const Vector3d& p) {
        const double d = glm::length(p);
        return -mu * p / (d * d * d);
    };
    std::vector<Vector3d> out;
    out.reserve(static_cast<size_t>(samples) + 1);
    out.push_back(r);
    Vector3d p = r;
    Vector3d u = v;
    const double sampleStep = days / samples;
    // Rounding up keeps h within maxStep while whole sub-steps still land on each sample: 100 days
    // in 30 samples is 3.33 days each, so 14 sub-steps of about 0.238. samples must be at least 1.
    const int sub = std::max(1, static_cast<int>(std::ceil(sampleStep / maxStep)));
    const double h = sampleStep / sub;
    for (int s = 0; s < samples; ++s) {
        for (int k = 0; k < sub; ++k) {
            // Position and velocity advance as one state, so both slopes of a stage come from the
            // same trial point, and p and u change only after all four stages.
            const Vector3d k1v = accel(p);
            const Vector3d k1p = u;
            const Vector3d k2v = accel(p + 0.5 * h * k1p);
            const Vector3d k2p = u + 0.5 * h * k1v;
            const Vector3d k3v = accel(p + 0.5 * h * k2p);
            const Vector3d k3p = u + 0.5 * h * k2v;
            const Vector3d k4v = accel(p + h * k3p);
            const Vector3d k4p = u + h * k3v;
            p += h / 6.0 * (k1p + 2.0 * k2p + 2.0 * k3p + k4p);
            u += h / 6.0 * (k1v + 2.0 * k2v + 2.0 * k3v + k4v);
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace LayerData
