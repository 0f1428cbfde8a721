// One placement of a solar-system tree of 25 nodes, with both viewpoints in the scene.
// Goal: under 5 microseconds.

#include "tests/app/astro/SolarTree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Testing::MakeBody;
using Testing::MakeOrbit;

void BM_TreePlacement25Nodes(benchmark::State& state) {
    Engine::World world;
    world.CreateScene("SolarSystemScene", 1);
    Testing::SolarTree tree(world);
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
    int nodes = 0;
    world.ForEachActiveObject([&nodes](Engine::SceneObject& o) {
        nodes += o.GetComponent<AstroSatelliteSystem>() != nullptr ? 1 : 0;
        return true;
    });
    state.counters["nodes"] = nodes;
    double t = 8000.0;
    for (auto _ : state) {
        tree.root->SetSystemTime(Astro::AstroTime(t));
        t += 0.01;
    }
}
BENCHMARK(BM_TreePlacement25Nodes);

}  // namespace
