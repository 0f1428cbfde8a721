// Engine overhead of the frame loop and of lookups by name.
// Goals: under 20 ns per per-frame callback; under 100 ns per lookup by name at 10,000
// objects, independent of the object count.

#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class Ticker : public Engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FrameOf1000ObjectsWith10Components(benchmark::State& state) {
    Engine::World world;
    world.CreateScene("Bench");
    for (int i = 0; i < 1000; ++i) {
        Engine::SceneObject& o = world.CreateObject("Object " + std::to_string(i));
        for (int c = 0; c < 10; ++c) o.AddComponent<Ticker>();
    }
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * 10000);  // callbacks
    state.counters["ns/callback"] = benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000ObjectsWith10Components)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    Engine::World world;
    world.CreateScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("Satellite (" + std::to_string(i) + ")");
    const std::string wanted = "Satellite (" + std::to_string(count / 2) + ")";
    for (auto _ : state) benchmark::DoNotOptimize(world.Find(wanted));
}
BENCHMARK(BM_FindByName)->Arg(100)->Arg(10000);

}  // namespace
