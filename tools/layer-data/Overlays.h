#pragma once
// The heliocentric overlays: the approximate cruise trajectories of JUICE and BepiColombo
// and the interplanetary magnetic field as Parker-spiral field lines.
//
// Mission trajectories: the published milestones (launch, fly-bys, arrival; dates in UTC)
// at the positions that the scene's own table of bodies gives the planets at those
// instants, joined leg by leg by the prograde Keplerian conic around the Sun that takes the
// leg's time (Lambert's problem). Of the solutions with 0 to 10 whole turns, one per leg is
// chosen so that the chain could be flown with unpowered fly-bys: the speed relative to the
// planet (v-infinity) before and after each fly-by as nearly the same as the legs allow,
// and small at launch and arrival (BuildTrajectory gives the weights). The real cruises
// used deep-space manoeuvres and, for BepiColombo, electric propulsion: the arcs are
// approximate and drawn as such.
//
// Field lines: B follows the Archimedean spiral of a radial solar wind of speed V from a
// Sun turning at its sidereal equatorial rate Omega (Parker 1958):
//   phi(r) = phi0 - (Omega / V) (r - r0)   in the ecliptic plane
// with sectors of alternating polarity.
//
// Positions are in AU in the frame of the tree's root node ("Satellite (Sun)"), Y up,
// angles from +X toward +Z, which the system scale turns into scene units.

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Astro {
class SolarSystemTable;
}  // namespace Astro

namespace LayerData {

struct Milestone {
    std::string event;  // "Venus fly-by 2"
    std::string body;   // the table's body at the milestone ("Venus")
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;  // UTC
    bool planned = false;                                   // still to come
};

struct Mission {
    std::string name;                 // "JUICE"
    std::vector<Milestone> milestones;
};

// The missions of the overlays, their milestones as published by their agency.
std::vector<Mission> MissionTable();

struct Trajectory {
    std::vector<Engine::Vector3d> points;     // AU, the whole cruise as one strip
    std::vector<Engine::Vector3d> milestones; // AU, where each milestone is
    std::vector<std::string> legs;            // per leg: what was chosen (for the tool's report)
};

// The trajectory of a mission from the table of bodies; throws std::runtime_error when a
// milestone names no body of the table or a leg has no conic.
Trajectory BuildTrajectory(const Mission& mission, const Astro::SolarSystemTable& table, double daysPerPoint);

struct ParkerModel {
    double windSpeed = 400.0;           // V, km/s
    double rotationPeriod = 25.38;      // the Sun's sidereal equatorial rotation, days
    double innerRadius = 0.1;           // r0, AU (outside the Sun as the scene shows it)
    double outerRadius = 6.0;           // AU (past Jupiter's orbit)
    int lines = 12;                     // footpoints equally spaced in longitude
    int sectors = 4;                    // sectors of alternating polarity
    int pointsPerLine = 150;
    std::vector<double> arrowRadii{1.0, 2.0, 3.0, 4.0, 5.0};  // AU
};

struct FieldLine {
    double footLongitude = 0.0;             // phi0, degrees
    bool away = true;                        // polarity: the field points away from the Sun
    std::vector<Engine::Vector3d> points;    // AU, from r0 outward
    std::vector<Engine::Vector3d> arrowAt;   // AU
    std::vector<Engine::Vector3d> arrowDir;  // unit vectors along the field
};

std::vector<FieldLine> ParkerSpiral(const ParkerModel& model);

// The gravitational parameter of the table's root body, AU^3/day^2 (G x mass).
double SunMu(const Astro::SolarSystemTable& table);

}  // namespace LayerData
