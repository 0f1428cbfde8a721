#pragma once
// One child of a node of the solar-system tree: its orbit around the node's barycenter and
// the scene objects that show it.

#include "app/astro/AstroBody.h"
#include "app/astro/AstroOrbit.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

class AstroSatelliteSystem;

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

struct SatelliteSystemChild {
    // The child node's object ("Satellite (" + name + ")"); placed on the orbit, local
    // position in AU in the parent's frame.
    Engine::Ref<Engine::Transform> satelliteTransform;
    // The orbit object ("Orbit (" + name + ")") between parent and child; scaled by the
    // child-orbit scale.
    Engine::Ref<Engine::Transform> satelliteOrbitTransform;
    // The child's node component.
    Engine::Ref<AstroSatelliteSystem> satelliteSystem;
    // The child's orbit around this node's barycenter.
    Astro::AstroOrbit orbit;
    // The child's body as the builder entered it; stored, not read at run time.
    Astro::AstroBody body;
    // 0 or less: the orbit object is never scaled; above 0: how strongly it follows the
    // child-orbit scale (f x (scale - 1) + 1 per component).
    float scaleWithVisualFactor = 0.0f;

    // Stored fields, in the order above.
    static void Reflect(Engine::TypeBuilder<SatelliteSystemChild>& type);
};
