#pragma once
// The input of the edit-time builder (AddSatellite, SolarSystemBuilder.h): one new child
// of a node of the solar-system tree.

#include "app/astro/AstroBody.h"
#include "app/astro/AstroElementInfo.h"
#include "app/astro/AstroOrbit.h"

#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

struct SatelliteInfo {
    std::string name;                       // "Earth": the objects become "Orbit (Earth)", "Satellite (Earth)"
    Astro::AstroOrbit orbit;                // around the parent node's barycenter (AU, degrees, days since J2000)
    Astro::AstroBody body;                  // the child's body (kg, m)
    Astro::SatelliteVisualInfo visualInfo;  // its orbit factor and orbit line style are used

    // Stored fields: name, orbit, body, visualInfo.
    static void Reflect(Engine::TypeBuilder<SatelliteInfo>& type);
};
