/*
 * Computes the cruise trajectories and the Parker-spiral field lines as plain lists of points in
 * AU. BuildTrajectory puts each milestone on its planet at that instant, collects the Lambert
 * conics of each leg, picks one conic per leg by dynamic programming and samples the picked ones
 * into a single strip. Trajectory work is in AU and days, so SunMu converts the root body's G x
 * mass to those units first. ParkerSpiral needs no table of bodies and depends on its model alone.
 */
#include "Overlays.h"

#include "Conics.h"

#include "app/astro/AstroTime.h"
#include "app/astro/SolarSystemTable.h"

#include "engine/base/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace LayerData {

namespace {

using Engine::Vector3d;

constexpr double kG = 6.67408e-11;       // m^3 kg^-1 s^-2, the tree's constant
// Sets the length unit for SunMu, the km/s figures of the leg report and the winding of the field
// lines, so a change here moves all three together.
constexpr double kMetresPerAU = 1.496e11;  // the tree's AU
constexpr double kSecondsPerDay = 86400.0;
// Enough whole turns for the longest leg near Mercury (677 days, 7.7 of its years).
constexpr int kMaxTurns = 10;

double Days(const Milestone& m) {
    return Astro::AstroTime(Engine::DateTime(m.year, m.month, m.day, m.hour, m.minute, 0, Engine::DateTimeKind::Utc)).t;
}

// Heliocentric position of a body of the table (its parent is the root body).
Vector3d Position(const Astro::SolarSystemTable& table, const std::string& body, double t) {
    const Astro::BodyTableEntry* entry = table.Find(body);
    if (entry == nullptr) throw std::runtime_error("the table of bodies has no body " + body);
    const Astro::BodyTableEntry* parent = table.Find(entry->parent);
    // The orbit gives a position relative to the parent, which is heliocentric only when the
    // parent is the table's first entry. A moon, whose parent is a planet, would give a
    // planet-centred vector, so it is refused.
    if (parent == nullptr || parent != &table.bodies.front()) {
        throw std::runtime_error(body + " does not orbit the root body of the table");
    }
    return entry->Orbit().OrbitPositionAtTime(parent->body, Astro::AstroTime(t));
}

// Central difference over exactly one day, so the displacement is already in AU per day and needs
// no division.
Vector3d Velocity(const Astro::SolarSystemTable& table, const std::string& body, double t) {
    return Position(table, body, t + 0.5) - Position(table, body, t - 0.5);
}

}  // namespace

double SunMu(const Astro::SolarSystemTable& table) {
    const double mu = kG * table.bodies.front().body.mass;  // m^3/s^2
    // Seconds squared become days squared and cubic metres become cubic AU. For a mass of 1.989e30
    // kg, 1.327e20 m^3/s^2 becomes about 2.96e-4 AU^3/day^2.
    return mu * kSecondsPerDay * kSecondsPerDay / (kMetresPerAU * kMetresPerAU * kMetresPerAU);
}

// Milestones must be in order of time, because a leg's duration is the difference of neighbouring
// dates. The mission names are also the keys of the style and tag maps in main.cpp.
std::vector<Mission> MissionTable() {
    return {
        {"JUICE",
         {{"Launch", "Earth", 2023, 4, 14, 12, 14, false},
          {"Moon and Earth fly-by (LEGA)", "Earth", 2024, 8, 20, 21, 56, false},
          {"Venus fly-by", "Venus", 2025, 8, 31, 5, 28, false},
          {"Earth fly-by 2", "Earth", 2026, 9, 29, 12, 0, true},
          {"Earth fly-by 3", "Earth", 2029, 1, 18, 12, 0, true},
          {"Jupiter orbit insertion", "Jupiter", 2031, 7, 15, 0, 0, true}}},
        {"BepiColombo",
         {{"Launch", "Earth", 2018, 10, 20, 1, 45, false},
          {"Earth fly-by", "Earth", 2020, 4, 10, 4, 25, false},
          {"Venus fly-by 1", "Venus", 2020, 10, 15, 3, 58, false},
          {"Venus fly-by 2", "Venus", 2021, 8, 10, 13, 51, false},
          {"Mercury fly-by 1", "Mercury", 2021, 10, 1, 23, 34, false},
          {"Mercury fly-by 2", "Mercury", 2022, 6, 23, 9, 44, false},
          {"Mercury fly-by 3", "Mercury", 2023, 6, 19, 19, 34, false},
          {"Mercury fly-by 4", "Mercury", 2024, 9, 4, 21, 48, false},
          {"Mercury fly-by 5", "Mercury", 2024, 12, 1, 14, 23, false},
          {"Mercury fly-by 6", "Mercury", 2025, 1, 8, 5, 59, false},
          {"Mercury orbit insertion", "Mercury", 2026, 11, 15, 0, 0, true}}},
    };
}

Trajectory BuildTrajectory(const Mission& mission, const Astro::SolarSystemTable& table, double daysPerPoint) {
    const double mu = SunMu(table);
    // The sense of the planets' motion: the Earth's orbital pole.
    const Vector3d pole = glm::normalize(glm::cross(Position(table, "Earth", 0.0), Velocity(table, "Earth", 0.0)));
    Trajectory out;
    // A mission needs at least two milestones: the last leg is indexed as legs - 1 below.
    const size_t legs = mission.milestones.size() - 1;
    std::vector<double> times;
    for (const Milestone& m : mission.milestones) {
        times.push_back(Days(m));
        out.milestones.push_back(Position(table, m.body, times.back()));
    }

    // Every conic of every leg, with its speeds relative to the planets at both ends.
    struct Candidate {
        LambertArc arc;
        double departure = 0.0;  // |v-infinity| at the leg's first milestone, AU/day
        double arrival = 0.0;    // at its last
    };
    std::vector<std::vector<Candidate>> candidates(legs);
    for (size_t i = 0; i < legs; ++i) {
        const Milestone& from = mission.milestones[i];
        const Milestone& to = mission.milestones[i + 1];
        const Vector3d planet1 = Velocity(table, from.body, times[i]);
        const Vector3d planet2 = Velocity(table, to.body, times[i + 1]);
        for (const LambertArc& arc : SolveLambert(out.milestones[i], out.milestones[i + 1], times[i + 1] - times[i], mu, pole, kMaxTurns)) {
            // Only the magnitudes of the relative velocities are kept. The choice below therefore
            // compares speeds and does not look at the angle through which a fly-by would have to
            // turn the path.
            candidates[i].push_back({arc, glm::length(arc.v1 - planet1), glm::length(arc.v2 - planet2)});
        }
        if (candidates[i].empty()) {
            throw std::runtime_error(mission.name + ": no conic joins " + from.event + " and " + to.event);
        }
    }

    // The chain of conics, one per leg, that an unpowered fly-by could best join: the
    // speed relative to the planet is the same before and after a fly-by, so the cost is the
    // square of each fly-by's mismatch (weight 10) plus the squares of the speeds at launch
    // and at arrival (weight 1). Found by dynamic programming over the legs.
    constexpr double kFlybyWeight = 10.0;
    std::vector<std::vector<double>> cost(legs);
    std::vector<std::vector<size_t>> from(legs);
    for (size_t i = 0; i < legs; ++i) {
        // Infinity lets the first finite total replace it. from[i][c] remembers which conic of the
        // previous leg gave the cheapest chain ending in conic c.
        cost[i].assign(candidates[i].size(), std::numeric_limits<double>::infinity());
        from[i].assign(candidates[i].size(), 0);
        for (size_t c = 0; c < candidates[i].size(); ++c) {
            const Candidate& here = candidates[i][c];
            // The arrival speed counts on the last leg only; on earlier legs it enters through the
            // mismatch at the next fly-by. A mission of one leg pays for both launch and arrival.
            const double last = i + 1 == legs ? here.arrival * here.arrival : 0.0;
            if (i == 0) {
                cost[i][c] = here.departure * here.departure + last;
                continue;
            }
            for (size_t p = 0; p < candidates[i - 1].size(); ++p) {
                const double mismatch = candidates[i - 1][p].arrival - here.departure;
                // With weight 10, a mismatch of 1 km/s costs as much as a launch or arrival speed
                // of about 3.16 km/s, since 3.16 squared is about 10.
                const double total = cost[i - 1][p] + kFlybyWeight * mismatch * mismatch + last;
                if (total < cost[i][c]) {
                    cost[i][c] = total;
                    from[i][c] = p;
                }
            }
        }
    }
    std::vector<size_t> chosen(legs);
    chosen[legs - 1] = static_cast<size_t>(std::min_element(cost[legs - 1].begin(), cost[legs - 1].end()) - cost[legs - 1].begin());
    // Walks back from the cheapest final conic: each leg's choice names its predecessor, so the
    // legs must be resolved from last to first.
    for (size_t i = legs - 1; i > 0; --i) chosen[i - 1] = from[i][chosen[i]];

    const double kmPerSecond = kMetresPerAU / 1000.0 / kSecondsPerDay;  // per AU/day
    for (size_t i = 0; i < legs; ++i) {
        const Candidate& best = candidates[i][chosen[i]];
        const double days = times[i + 1] - times[i];
        // At 2.5 days per point, a leg of 676 days gets 271 samples, while one of 52 days would
        // get 21 and is raised to 24.
        const int samples = std::max(24, static_cast<int>(std::ceil(days / daysPerPoint)));
        std::vector<Vector3d> arc = PropagateArc(out.milestones[i], best.arc.v1, days, mu, samples);
        arc.back() = out.milestones[i + 1];  // the integration's last step lands within a hair of it
        // Later legs skip their first point, which repeats the end of the leg before; the strip
        // then has no zero-length segment at a fly-by.
        out.points.insert(out.points.end(), i == 0 ? arc.begin() : arc.begin() + 1, arc.end());
        char text[160];
        std::snprintf(text, sizeof text, "%s -> %s: %d turns%s, v-infinity %.2f and %.2f km/s",
                      mission.milestones[i].event.c_str(), mission.milestones[i + 1].event.c_str(), best.arc.revolutions,
                      best.arc.revolutions > 0 ? (best.arc.highBranch ? " (high branch)" : " (low branch)") : "",
                      best.departure * kmPerSecond, best.arrival * kmPerSecond);
        out.legs.emplace_back(text);
    }
    return out;
}

std::vector<FieldLine> ParkerSpiral(const ParkerModel& model) {
    constexpr double kKmPerAU = kMetresPerAU / 1000.0;
    const double omega = 2.0 * std::numbers::pi / (model.rotationPeriod * kSecondsPerDay);  // rad/s
    // With the default model this is about 1.07 rad per AU, so a line from 0.1 to 6 AU winds
    // through about 6.3 rad, roughly one full turn.
    const double windingPerAU = omega * kKmPerAU / model.windSpeed;                          // rad per AU
    std::vector<FieldLine> lines;
    for (int i = 0; i < model.lines; ++i) {
        FieldLine line;
        line.footLongitude = 360.0 * i / model.lines;
        // With 12 lines and 4 sectors, each sector spans 90 degrees: the lines at 0, 30 and 60
        // point away, those at 90, 120 and 150 toward. An even number of sectors keeps the
        // polarity alternating across longitude 0.
        const int sector = static_cast<int>(line.footLongitude / (360.0 / model.sectors));
        line.away = sector % 2 == 0;
        const double phi0 = line.footLongitude * std::numbers::pi / 180.0;
        auto at = [&](double r) {
            const double phi = phi0 - windingPerAU * (r - model.innerRadius);
            return Vector3d(r * std::cos(phi), 0.0, r * std::sin(phi));
        };
        for (int k = 0; k < model.pointsPerLine; ++k) {
            // Both radii are included, so pointsPerLine must be at least 2 for the divisor to be
            // nonzero.
            const double r = model.innerRadius +
                             (model.outerRadius - model.innerRadius) * k / (model.pointsPerLine - 1);
            line.points.push_back(at(r));
        }
        for (double r : model.arrowRadii) {
            // The tangent comes from two points 2e-4 AU apart on the same curve, so the arrows
            // follow the spiral and not the radius. Toward-lines reverse it, while their points
            // still run outward.
            const Vector3d outward = glm::normalize(at(r + 1e-4) - at(r - 1e-4));
            line.arrowAt.push_back(at(r));
            line.arrowDir.push_back(line.away ? outward : -outward);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace LayerData
