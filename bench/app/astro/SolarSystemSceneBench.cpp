// One whole frame of the scene "SolarSystemScene" loaded from its file, headless with the
// null back end: the input update, the clock and the placement of the 18 nodes, their
// scale glides, the bodies and badges following them, the badges' visibility and the
// billboards, grab movement, the orbit lines and the drawing. Goal: under 100 microseconds.
// Also the load of the scene itself (no goal of its own: it shows what making the bodies from
// their templates costs).

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_SolarSystemSceneFrame(benchmark::State& state) {
    Engine::World world;
    Engine::InputSystem input(world);
    Engine::AssetStore store(SOLAR_ASSET_ROOT);
    Engine::RenderSystem render(world, std::make_unique<Engine::NullBackend>());
    Engine::SceneManager scenes(world, store, Engine::BuildList::Load(store));
    if (!scenes.LoadScene("SolarSystemScene")) {
        state.SkipWithError("SolarSystemScene did not load");
        return;
    }
    // Past the first frames: the start steps have run and the scales have settled.
    world.StepFrames(300, world.GetClock().fixedDeltaTime);
    for (auto _ : state) world.Step();
    benchmark::DoNotOptimize(world.GetClock().frameCount);
}
BENCHMARK(BM_SolarSystemSceneFrame)->Unit(benchmark::kMicrosecond);

// A world with its systems, as the runner makes one, for one load.
struct Session {
    explicit Session(Engine::AssetStore& store)
        : input(world),
          render(world, std::make_unique<Engine::NullBackend>()),
          scenes(world, store, Engine::BuildList::Load(store)) {}
    Engine::World world;
    Engine::InputSystem input;
    Engine::RenderSystem render;
    Engine::SceneManager scenes;
};

// The store keeps the parsed templates after the first load, as on a scene change back to it.
void BM_SolarSystemSceneLoad(benchmark::State& state) {
    Engine::AssetStore store(SOLAR_ASSET_ROOT);
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(store);
        state.ResumeTiming();
        const bool loaded = session->scenes.LoadScene("SolarSystemScene");
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("SolarSystemScene did not load");
            return;
        }
    }
}
BENCHMARK(BM_SolarSystemSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
