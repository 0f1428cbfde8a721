/*
 * Stands up a small star system without the edit-time builder. The constructor makes the Sun's
 * object with its node and root, and AddChild then grows the tree one body at a time from a node
 * already at hand. AddVisual is a separate step, because the scaling tests need a body transform
 * and the placement tests don't.
 */
#pragma once
// Builds solar-system trees in a world for the tests: "Satellite (Sun)" carries the root,
// and each child gets "Orbit (name)" under its parent node and "Satellite (name)" under that.

#include "app/astro/AstroRootSystem.h"
#include "app/astro/AstroSatelliteSystem.h"

#include "engine/scene/World.h"

#include <string>

namespace Testing {

// Angles are in degrees and the axis in AU, as in the test Moon with 5.145, 125.08 and 0.00257.
// The default epoch of 0 is J2000.
inline Astro::AstroOrbit MakeOrbit(double e, double i, double node, double w, double m0, double a, double epoch = 0.0) {
    Astro::AstroOrbit o;
    o.eccentricity = e;
    o.inclination = i;
    o.ascendingNode = node;
    o.argPeriapsis = w;
    o.meanAnomaly = m0;
    o.semiMajorAxis = a;
    o.epoch = epoch;
    return o;
}

inline Astro::AstroBody MakeBody(double mass, double radius) {
    Astro::AstroBody b;
    b.mass = mass;
    b.radius = radius;
    return b;
}

class SolarTree {
public:
    explicit SolarTree(Engine::World& w) : world(w) {
        Engine::SceneObject& sunObject = world.CreateObject("Satellite (Sun)");
        sun = &sunObject.AddComponent<AstroSatelliteSystem>();
        sun->barycenter = MakeBody(1.989e30, 6.957e8);
        root = &sunObject.AddComponent<AstroRootSystem>();
        root->satelliteSystem = sun;
    }

    // The new node keeps a default barycenter, so set its mass before its own children are placed
    // around it. The result is the node and not the child entry, since a later push_back can move
    // the entries of parent.children.
    AstroSatelliteSystem& AddChild(AstroSatelliteSystem& parent, const std::string& name, const Astro::AstroOrbit& orbit,
                                   float scaleWithVisualFactor = 1.0f) {
        Engine::SceneObject& orbitObject = world.CreateObject("Orbit (" + name + ")");
        orbitObject.GetTransform().SetParent(&parent.GetTransform(), false);
        Engine::SceneObject& satellite = world.CreateObject("Satellite (" + name + ")");
        satellite.GetTransform().SetParent(&orbitObject.GetTransform(), false);
        AstroSatelliteSystem& node = satellite.AddComponent<AstroSatelliteSystem>();
        SatelliteSystemChild child;
        child.satelliteTransform = &satellite.GetTransform();
        child.satelliteOrbitTransform = &orbitObject.GetTransform();
        child.satelliteSystem = &node;
        child.orbit = orbit;
        child.scaleWithVisualFactor = scaleWithVisualFactor;
        parent.children.push_back(child);
        return node;
    }

    // A body object under the node that stands for its visual transform.
    Engine::Transform& AddVisual(AstroSatelliteSystem& node, float factor) {
        Engine::SceneObject& body = world.CreateObject("Body of " + node.Name());
        node.SetVisualBody(&body.GetTransform(), factor);
        return body.GetTransform();
    }

    Engine::World& world;
    AstroSatelliteSystem* sun = nullptr;
    AstroRootSystem* root = nullptr;
};

}  // namespace Testing
