// One placement of a solar-system tree of 25 nodes, with both viewpoints in the scene.
// Goal: under 5 microseconds.

#include "Tree25.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_TreePlacement25Nodes(benchmark::State& state) {
    Engine::World world;
    world.CreateScene("SolarSystemScene", 1);
    Testing::SolarTree tree(world);
    Bench::BuildTree25(tree);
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
