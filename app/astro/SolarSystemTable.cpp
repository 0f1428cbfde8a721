/*
 * Holds the stored form of the table of bodies, turns each entry's orbit into the one form the
 * tree uses, and checks the table. Problems converts every entry after the first through
 * BodyTableEntry::Orbit before judging it, so all three input forms meet the same limits.
 * OnAfterLoad reports the findings when the asset is read, and BuildSolarSystem asks for them
 * again before it touches a scene.
 */
#include "app/astro/SolarSystemTable.h"

#include "engine/assets/Serialization.h"

#include <cmath>
#include <set>

namespace Astro {

void PlanetaryElements::Reflect(Engine::TypeBuilder<PlanetaryElements>& type) {
    type.Field("semiMajorAxis", &PlanetaryElements::semiMajorAxis)
        .Field("eccentricity", &PlanetaryElements::eccentricity)
        .Field("inclination", &PlanetaryElements::inclination)
        .Field("meanLongitude", &PlanetaryElements::meanLongitude)
        .Field("longitudeOfPerihelion", &PlanetaryElements::longitudeOfPerihelion)
        .Field("longitudeOfAscendingNode", &PlanetaryElements::longitudeOfAscendingNode);
}

void SatelliteElements::Reflect(Engine::TypeBuilder<SatelliteElements>& type) {
    type.Field("semiMajorAxis", &SatelliteElements::semiMajorAxis)
        .Field("eccentricity", &SatelliteElements::eccentricity)
        .Field("argPeriapsis", &SatelliteElements::argPeriapsis)
        .Field("meanAnomaly", &SatelliteElements::meanAnomaly)
        .Field("inclination", &SatelliteElements::inclination)
        .Field("ascendingNode", &SatelliteElements::ascendingNode);
}

// All three orbit forms are stored side by side; form decides which of them Orbit reads, and the
// values of the other two have no effect.
void BodyTableEntry::Reflect(Engine::TypeBuilder<BodyTableEntry>& type) {
    type.Field("name", &BodyTableEntry::name)
        .Field("parent", &BodyTableEntry::parent)
        .Field("elementInfo", &BodyTableEntry::elementInfo)
        .Field("body", &BodyTableEntry::body)
        .Field("form", &BodyTableEntry::form)
        .Field("orbit", &BodyTableEntry::orbit)
        .Field("planetary", &BodyTableEntry::planetary)
        .Field("satellite", &BodyTableEntry::satellite)
        .Field("epoch", &BodyTableEntry::epoch)
        .Field("orbitTag", &BodyTableEntry::orbitTag)
        .Field("orbitLineEnabled", &BodyTableEntry::orbitLineEnabled)
        .Field("attachments", &BodyTableEntry::attachments);
}

void SolarSystemTable::Reflect(Engine::TypeBuilder<SolarSystemTable>& type) {
    type.Field("bodies", &SolarSystemTable::bodies);
}

ENGINE_REGISTER_TYPE(PlanetaryElements);
ENGINE_REGISTER_TYPE(SatelliteElements);
ENGINE_REGISTER_TYPE(BodyTableEntry);
ENGINE_REGISTER_DATA_ASSET(SolarSystemTable);

namespace {

constexpr double kMetresPerKilometre = 1000.0;
// Semi-major axes in kilometres are divided by this after conversion to metres. For example,
// 384400 km becomes 3.844e8 m and then about 0.00257 AU.
constexpr double kMetresInAU = 1.496e11;

}  // namespace

AstroOrbit BodyTableEntry::Orbit() const {
    AstroOrbit out;
    switch (form) {
        case OrbitForm::Keplerian:
            // This form brings its own epoch inside orbit, so the entry's separate epoch field is
            // not used here.
            out = orbit;
            break;
        case OrbitForm::Planetary:
            out.eccentricity = planetary.eccentricity;
            out.inclination = planetary.inclination;
            out.ascendingNode = planetary.longitudeOfAscendingNode;
            // Longitudes are measured through the node, so differences give the two angles. With a
            // node of 30, a perihelion of 100 and a mean longitude of 250 degrees, the argument of
            // periapsis is 70 and the mean anomaly 150. Nothing is wrapped to 0..360: a node of 50
            // and a perihelion of 20 give -30.
            out.argPeriapsis = planetary.longitudeOfPerihelion - planetary.longitudeOfAscendingNode;
            out.meanAnomaly = planetary.meanLongitude - planetary.longitudeOfPerihelion;
            out.semiMajorAxis = planetary.semiMajorAxis;
            out.epoch = epoch;
            break;
        case OrbitForm::Satellite:
            out.eccentricity = satellite.eccentricity;
            out.inclination = satellite.inclination;
            out.ascendingNode = satellite.ascendingNode;
            out.argPeriapsis = satellite.argPeriapsis;
            out.meanAnomaly = satellite.meanAnomaly;
            out.semiMajorAxis = satellite.semiMajorAxis * kMetresPerKilometre / kMetresInAU;
            out.epoch = epoch;
            break;
    }
    return out;
}

// Scans the entries in order and returns the first match. The pointer leads into bodies, so it is
// valid only until that vector is changed or reallocated.
const BodyTableEntry* SolarSystemTable::Find(const std::string& bodyName) const {
    for (const BodyTableEntry& entry : bodies) {
        if (entry.name == bodyName) return &entry;
    }
    return nullptr;
}

// Collects every problem instead of stopping at the first, so one load shows all that must be
// corrected. Only an empty table returns early, as there is no entry to examine.
std::vector<std::string> SolarSystemTable::Problems() const {
    std::vector<std::string> problems;
    if (bodies.empty()) {
        problems.push_back("the table has no bodies");
        return problems;
    }
    // Names are entered at the end of each pass, so during the parent check the set holds earlier
    // entries only. An entry that names itself or a later body as its parent is therefore refused,
    // which also rules out cycles.
    std::set<std::string> seen;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const BodyTableEntry& entry = bodies[i];
        // Gives a label such as "bodies[3] (Moon)", or just "bodies[3]" when the name is empty.
        const std::string at =
            "bodies[" + std::to_string(i) + "]" + (entry.name.empty() ? "" : " (" + entry.name + ")");
        if (entry.name.empty()) problems.push_back(at + ": the entry has no name");
        if (i == 0 && !entry.parent.empty()) {
            problems.push_back(at + ": the first entry is the root body and has no parent, not \"" + entry.parent +
                               "\"");
        }
        // The orbit of the root body is not examined, because the builder never reads it.
        if (i > 0) {
            if (entry.parent.empty()) {
                problems.push_back(at + ": only the first entry may be without a parent");
            } else if (seen.find(entry.parent) == seen.end()) {
                problems.push_back(at + ": the parent \"" + entry.parent + "\" is not named by an earlier entry");
            }
            const AstroOrbit o = entry.Orbit();
            // Written as a negated range so that NaN, which fails every comparison, is reported as
            // well. An eccentricity of 0 passes and exactly 1 does not.
            if (!(o.eccentricity >= 0.0 && o.eccentricity < 1.0)) {
                problems.push_back(at + ": the eccentricity " + std::to_string(o.eccentricity) +
                                   " is outside [0, 1); open orbits are not modelled");
            }
            // The first test catches negative values and NaN, the second infinity.
            if (!(o.semiMajorAxis >= 0.0) || !std::isfinite(o.semiMajorAxis)) {
                problems.push_back(at + ": the semi-major axis must be 0 or more");
            }
        }
        if (!(entry.body.mass >= 0.0) || !(entry.body.radius >= 0.0)) {
            problems.push_back(at + ": the mass and the radius must be 0 or more");
        }
        // insert reports false when the name is already present, so the second holder of a name is
        // the one reported. Empty names are kept out, as they have their own message above.
        if (!entry.name.empty() && !seen.insert(entry.name).second) {
            problems.push_back(at + ": the name \"" + entry.name + "\" is given twice");
        }
    }
    return problems;
}

void SolarSystemTable::OnAfterLoad(Engine::ReadContext& context) {
    for (const std::string& problem : Problems()) context.Error(problem);
}

}  // namespace Astro
