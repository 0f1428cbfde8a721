#pragma once
// A solar-system tree of 25 nodes for the benchmarks: the Sun, eight planets with the Moon,
// Kirra4 and the Galilean moons, a comet, both viewpoints and a few moons of the outer planets.

#include "tests/app/astro/SolarTree.h"

#include <string>

namespace Bench {

inline void BuildTree25(Testing::SolarTree& tree) {
    using Testing::MakeBody;
    using Testing::MakeOrbit;
    const char* planets[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"};
    AstroSatelliteSystem* earth = nullptr;
    AstroSatelliteSystem* jupiter = nullptr;
    int n = 0;
    for (const char* name : planets) {
        AstroSatelliteSystem& p =
            tree.AddChild(*tree.sun, name, MakeOrbit(0.05 + 0.01 * n, 1.0 + n, 10.0 * n, 20.0 * n, 30.0 * n, 0.4 + 3.0 * n));
        p.barycenter = MakeBody(1e25, 1e7);
        if (std::string(name) == "Earth") earth = &p;
        if (std::string(name) == "Jupiter") jupiter = &p;
        ++n;
    }
    tree.AddChild(*tree.sun, "TopSpot", MakeOrbit(0, 0, 0, 0, 0, 2));
    tree.AddChild(*tree.sun, "Comet", MakeOrbit(0.9, 40, 10, 20, 30, 17.8));
    tree.AddChild(*earth, "Moon", MakeOrbit(0.0549, 5.1, 125, 318, 135, 0.00257));
    tree.AddChild(*earth, "Kirra4", MakeOrbit(0.001, 98, 0, 0, 0, 0.00005));
    for (const char* moon : {"Io", "Europa", "Ganymede", "Callisto", "TopSpotJupiter"}) {
        tree.AddChild(*jupiter, moon, MakeOrbit(0.01, 0.5, 0, 0, 0, 0.003));
    }
    // Moons of the outer planets up to 24 children in all.
    int added = 8 + 2 + 2 + 5;
    for (AstroSatelliteSystem* outer : {tree.sun->children[5].satelliteSystem.Get(), tree.sun->children[6].satelliteSystem.Get(),
                                        tree.sun->children[7].satelliteSystem.Get()}) {
        for (int k = 0; k < 3 && added < 24; ++k, ++added) {
            tree.AddChild(*outer, std::string(outer->Name()) + " moon " + std::to_string(k),
                          MakeOrbit(0.02, 1.0, 0, 0, 0, 0.002 * (k + 1)));
        }
    }
}

}  // namespace Bench
