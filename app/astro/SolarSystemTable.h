#pragma once
// The table of bodies from which the edit-time builder makes the solar-system tree
// (data asset "Astro.SolarSystemTable", assets/data/SolarSystemBodies.asset.json; the
// source of every number is in assets/data/README.md).
//
// One entry per body, parents before their children: the first entry is the root body
// (no parent, no orbit), every other one names its parent's entry. An entry gives the body
// (mass in kg, radius in m), its element info and its orbit around the parent's body in
// one of three forms, so that the numbers stand as the published tables give them:
//   Keplerian  the orbit's own fields (AU, degrees, days since J2000)
//   Planetary  the columns of the table of approximate planetary elements: a (AU), e,
//              I, mean longitude L, longitude of perihelion, longitude of the ascending
//              node (degrees, ecliptic and equinox J2000); argPeriapsis = long. perihelion
//              - long. node, meanAnomaly = L - long. perihelion
//   Satellite  the columns of the mean elements of planetary satellites: a (km), e,
//              argument of periapsis, mean anomaly, inclination, ascending node (degrees)
// The Planetary and Satellite forms take their epoch (days since J2000) from "epoch".
//
// Problems found on load (no entries, a root that has a parent, an entry without a name,
// a name given twice, a parent that no earlier entry names, an eccentricity outside
// [0, 1), a negative semi-major axis, mass or radius) are load errors naming the file and
// the entry.

#include "app/astro/AstroBody.h"
#include "app/astro/AstroElementInfo.h"
#include "app/astro/AstroOrbit.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"

#include <string>
#include <vector>

namespace Engine {
class ReadContext;
}  // namespace Engine

namespace Astro {

enum class OrbitForm { Keplerian, Planetary, Satellite };

inline Engine::EnumNames<OrbitForm> ReflectEnum(OrbitForm) {
    return {
        {OrbitForm::Keplerian, "Keplerian"}, {OrbitForm::Planetary, "Planetary"}, {OrbitForm::Satellite, "Satellite"}};
}

// The columns of the table of approximate planetary elements (J2000 values).
struct PlanetaryElements {
    double semiMajorAxis = 0.0;             // a, AU
    double eccentricity = 0.0;              // e
    double inclination = 0.0;               // I, degrees
    double meanLongitude = 0.0;             // L, degrees
    double longitudeOfPerihelion = 0.0;     // long. peri., degrees
    double longitudeOfAscendingNode = 0.0;  // long. node, degrees

    static void Reflect(Engine::TypeBuilder<PlanetaryElements>& type);
};

// The columns of the mean elements of planetary satellites.
struct SatelliteElements {
    double semiMajorAxis = 0.0;  // a, km
    double eccentricity = 0.0;   // e
    double argPeriapsis = 0.0;   // w, degrees
    double meanAnomaly = 0.0;    // M, degrees
    double inclination = 0.0;    // i, degrees
    double ascendingNode = 0.0;  // node, degrees

    static void Reflect(Engine::TypeBuilder<SatelliteElements>& type);
};

struct BodyTableEntry {
    std::string name;    // "Earth": the tree's objects "Orbit (Earth)" and "Satellite (Earth)"
    std::string parent;  // the parent entry's name; empty for the root body
    Engine::AssetRef<AstroElementInfo> elementInfo;
    AstroBody body;  // mass kg, radius m
    OrbitForm form = OrbitForm::Keplerian;
    AstroOrbit orbit;             // Keplerian form
    PlanetaryElements planetary;  // Planetary form
    SatelliteElements satellite;  // Satellite form
    double epoch = 0.0;           // days since J2000, Planetary and Satellite forms
    // Scene data of the entry's objects: the tag of "Orbit (name)" (none when empty), whether
    // its orbit line starts shown, and templates instantiated under "Satellite (name)", in
    // that node's frame (AU, Y-up ecliptic, scaled with the system), after the whole tree.
    std::string orbitTag;
    bool orbitLineEnabled = true;
    std::vector<Engine::AssetRef<Engine::Template>> attachments;

    // The orbit around the parent's body in the tree's terms (AU, degrees, days since J2000).
    AstroOrbit Orbit() const;

    static void Reflect(Engine::TypeBuilder<BodyTableEntry>& type);
};

class SolarSystemTable : public Engine::DataAsset {
public:
    std::vector<BodyTableEntry> bodies;

    // The problems of the table as texts naming the entry; none when it is sound.
    std::vector<std::string> Problems() const;
    // The entry of that name, or none.
    const BodyTableEntry* Find(const std::string& bodyName) const;

    void OnAfterLoad(Engine::ReadContext& context);

    // Stored field: bodies.
    static void Reflect(Engine::TypeBuilder<SolarSystemTable>& type);
};

}  // namespace Astro
