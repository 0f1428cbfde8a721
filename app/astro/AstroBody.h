#pragma once
// The physical data of a body (scene data, set in the editor).

#include "engine/core/Math.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Astro {

struct AstroBody {
    double mass = 0.0;          // kg; the mass that the children of this body orbit
    double eccentricity = 0.0;  // stored with the scene; no computation reads it
    double radius = 0.0;        // m

    // The radius in astronomical units (radius / 1.496e11, single precision) in all three
    // components: the body's size as a uniform scale.
    Engine::Vector3 BodyScale() const;
    // mass, kg.
    double BodyMass() const { return mass; }

    // Stored fields: mass, eccentricity, radius.
    static void Reflect(Engine::TypeBuilder<AstroBody>& type);
};

}  // namespace Astro
