// One frame of the global control over a tree of 25 nodes, with the input update that
// polls its action set: the clock step, the placement, the shader values and the "Menu"
// test. Goal: under 10 microseconds.

#include "Tree25.h"
#include "app/astro/GlobalControl.h"

#include "engine/input/InputSystem.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GlobalControlFrame25Nodes(benchmark::State& state) {
    Engine::World world;
    Engine::InputSystem input(world);
    world.CreateScene("SolarSystemScene", 1);
    Testing::SolarTree tree(world);
    Bench::BuildTree25(tree);
    Engine::SceneObject& globals = world.CreateObject("Globals");
    GlobalControl& control = globals.AddComponent<GlobalControl>();
    control.rootSystem = tree.root;
    control.simulationSpeed = 86400.0f;
    control.currentTime = 8000.0;
    world.Step();
    for (auto _ : state) world.Step();
    benchmark::DoNotOptimize(control.currentTime);
}
BENCHMARK(BM_GlobalControlFrame25Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
